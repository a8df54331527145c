#include "app/dump_save.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/settings/sqlite_settings.h"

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

bool DumpSaveFile(const std::filesystem::path& file, std::ostream& out, std::string* error) {
    auto store = engine::SqliteSettings::OpenReadOnly(file.string(), error);
    if (!store) return false;
    DumpSave(*store, out);
    return true;
}

}  // namespace app
