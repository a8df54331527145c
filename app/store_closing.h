#pragma once
#include "app/platform_setup.h"
#include "sdk/services.h"

namespace app {

// Closes the game's two stores and the services' two logs at once, one thread each. Every one
// of them syncs its file as it closes (the last writes, then the log folded into the file), and
// their waits on the disk overlap instead of adding up. Returns when all four are closed; what
// is left of `services` no longer writes to them.
void CloseStoresTogether(DesktopPlatform& platform, sdk::Services& services);

}  // namespace app
