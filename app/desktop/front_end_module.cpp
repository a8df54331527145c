// The one entry point of the front-end module; the game binary finds it with dlsym.
#include "app/desktop/desktop_loop.h"

extern "C" __attribute__((visibility("default"))) app::FrontEnd* QuilloryOpenFrontEnd(
    const app::desktop::DesktopSettings& settings, std::string* error, bool* noDisplay) {
    return app::desktop::DesktopFrontEnd::Open(settings, error, noDisplay).release();
}
