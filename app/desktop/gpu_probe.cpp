#include "app/desktop/gpu_probe.h"

#include <string_view>
#include <system_error>

namespace app::desktop {

namespace {

bool StartsWithAny(const std::string& name, std::initializer_list<std::string_view> prefixes) {
    for (std::string_view p : prefixes)
        if (name.rfind(p, 0) == 0) return true;
    return false;
}

// Any entry of `folder` whose name starts with one of `prefixes`.
bool HasEntry(const std::filesystem::path& folder,
              std::initializer_list<std::string_view> prefixes) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (StartsWithAny(it->path().filename().string(), prefixes)) return true;
    return false;
}

}  // namespace

std::string NoGpuReason(const std::filesystem::path& dev, const char* alwaysSoftware,
                        const char* galliumDriver) {
    if (alwaysSoftware && *alwaysSoftware && std::string_view(alwaysSoftware) != "0")
        return "LIBGL_ALWAYS_SOFTWARE is set";
    if (galliumDriver) {
        std::string driver = galliumDriver;
        if (driver == "llvmpipe" || driver == "softpipe" || driver == "swr")
            return "GALLIUM_DRIVER is " + driver;
    }
#ifdef __linux__
    // Every GPU driver on Linux shows itself as a device node: DRM ones under dri/, NVIDIA's own
    // as nvidia0…, a virtual machine's pass-through as dxg.
    if (HasEntry(dev / "dri", {"card", "renderD"}) || HasEntry(dev, {"nvidia", "dxg"})) return "";
    return "no GPU device under " + dev.string();
#else
    return "";
#endif
}

}  // namespace app::desktop
