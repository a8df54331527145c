#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

#include "engine/settings/settings.h"

namespace app {

// Every stored entry as one JSON object, in the store's order: integers as numbers, texts as
// strings. An empty store prints {}.
void DumpSave(const engine::Settings& store, std::ostream& out);

// Dumps the save file at `file`, opened for reading only: nothing is made or changed, a missing
// file prints {}, and a save a killed game left in the write-ahead log is shown. False, with a
// one-line message naming the file in *error, when the file is not a usable save.
bool DumpSaveFile(const std::filesystem::path& file, std::ostream& out, std::string* error);

}  // namespace app
