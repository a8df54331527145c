#include <dlfcn.h>

#include <system_error>

#include "app/front_end.h"

namespace app {

namespace {

const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();

// The folder of the running binary, from the kernel rather than argv[0] or the environment, so
// nothing outside the installation decides which code is loaded.
std::filesystem::path BinaryFolder(std::string* error) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) {
        *error =
            "cannot find the program's own folder: " + (ec ? ec.message() : std::string("no path"));
        return {};
    }
    return self.parent_path();
}

}  // namespace

std::chrono::steady_clock::time_point ProcessStart() {
    return g_processStart;
}

std::unique_ptr<FrontEnd> OpenFrontEnd(const desktop::DesktopSettings& settings, std::string* error,
                                       bool* noDisplay) {
    std::string why;
    const std::filesystem::path folder = BinaryFolder(&why);
    if (folder.empty()) {
        *error = "cannot load the desktop front end: " + why;
        return nullptr;
    }
    const std::string path = (folder / kFrontEndModule).string();
    // Kept loaded for the rest of the process: the front end's code runs until exit.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = ::dlerror();
        // dlerror names the file.
        *error = std::string("cannot load the desktop front end: ") +
                 (reason ? reason : path.c_str()) + " (--headless runs without it)";
        return nullptr;
    }
    auto entry = reinterpret_cast<FrontEndEntry>(::dlsym(module, kFrontEndEntry));
    if (!entry) {
        *error = "cannot load the desktop front end " + path + ": it has no " + kFrontEndEntry;
        return nullptr;
    }
    return std::unique_ptr<FrontEnd>(entry(settings, error, noDisplay));
}

}  // namespace app
