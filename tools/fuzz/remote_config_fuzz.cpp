// A remote configuration file of any text: refused with one line, or read into values whose
// typed reads (long, double, bool) are defined for every text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "sdk/desktop/remote_config_text.h"
#include "tools/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    auto read = sdk::desktop::ParseRemoteConfigText(text, "remote.json", &why);
    if (!read) {
        fuzz::RequireOneLine("REMOTE: " + why, "a refused file has a one-line message");
        return 0;
    }
    for (const std::string& note : read->notes)
        fuzz::RequireOneLine(note, "a key left undefined has a one-line message");
    for (const auto& [key, value] : read->values) {
        sdk::RemoteTextToLong(value);
        fuzz::Require(std::isfinite(sdk::RemoteTextToDouble(value)), "a double read is finite",
                      value);
        sdk::RemoteTextToBool(value);
    }
    // The typed reads of the raw text too: they take any value a server may send.
    sdk::RemoteTextToLong(text);
    sdk::RemoteTextToDouble(text);
    sdk::RemoteTextToBool(text);
    return 0;
}
