#pragma once
#include <iosfwd>

#include "engine/settings/settings.h"

namespace app {

// Every stored entry as one JSON object, in the store's order: integers as numbers, texts as
// strings. An empty store prints {}.
void DumpSave(const engine::Settings& store, std::ostream& out);

}  // namespace app
