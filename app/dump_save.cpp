#include "app/dump_save.h"

#include <nlohmann/json.hpp>
#include <ostream>

namespace app {

void DumpSave(const engine::Settings& store, std::ostream& out) {
    nlohmann::ordered_json save = nlohmann::ordered_json::object();
    for (const engine::Settings::Entry& entry : store.All()) {
        if (entry.isInt) {
            save[entry.key] = entry.intValue;
        } else {
            save[entry.key] = entry.textValue;
        }
    }
    // A text that is not valid UTF-8 is shown with U+FFFD rather than stopping the dump.
    out << save.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace app
