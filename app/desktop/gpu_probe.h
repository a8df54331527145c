#pragma once
// Telling, before any OpenGL context is made, that OpenGL here could only draw on the CPU:
// loading the GL driver and its compiler costs tens of megabytes and tens of milliseconds, and
// SDL's own software renderer is the cheaper of the two for these pictures anyway.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace app::desktop {

// Why OpenGL on this machine has no GPU behind it ("no GPU device under /dev"), or empty when
// that cannot be told without asking OpenGL itself. `dev` is the device folder; the environment
// variables are the ones Mesa reads to force its CPU rasteriser.
std::string NoGpuReason(const std::filesystem::path& dev = "/dev",
                        const char* alwaysSoftware = std::getenv("LIBGL_ALWAYS_SOFTWARE"),
                        const char* galliumDriver = std::getenv("GALLIUM_DRIVER"));

}  // namespace app::desktop
