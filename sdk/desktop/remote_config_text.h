#pragma once
// The text of a remote configuration file: a JSON object of keys to numbers, texts or bools.
#include <optional>
#include <string>
#include <vector>

#include "sdk/remote_config.h"

namespace sdk::desktop {

struct RemoteConfigText {
    RemoteValues values;
    // One "REMOTE:" line for each key left undefined (its value is a list, an object or null).
    std::vector<std::string> notes;
};

// The values of `text`; `name` names the file in the lines. Null, with the reason in *why (a
// "REMOTE:" line without the prefix, e.g. "remote.json is not valid JSON"), when the text is not
// JSON, nests too deep or is not an object.
std::optional<RemoteConfigText> ParseRemoteConfigText(const std::string& text,
                                                      const std::string& name, std::string* why);

}  // namespace sdk::desktop
