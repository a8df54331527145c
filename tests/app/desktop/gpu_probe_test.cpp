/*
 * Checks the probe against a table of made-up machines: each case fills a temporary device folder,
 * passes two driver settings as plain arguments, and compares the reason returned.
 */
#include "app/desktop/gpu_probe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "tests/engine/settings/temp_folder.h"

namespace {

using app::desktop::NoGpuReason;

struct ProbeCase {
    const char* name;
    std::vector<const char*> devices;  // files made under the device folder
    // Null in either setting means the case gives none.
    const char* alwaysSoftware;
    const char* galliumDriver;
    const char* reasonHas;  // empty: no reason (OpenGL may have a GPU)
};

TEST(GpuProbeTest, TellsACpuOnlyOpenGlWithoutAskingIt) {
    // The forced-software cases include a card, so their reason can only come from the setting.
    const std::vector<ProbeCase> cases = {
        {"a DRM card", {"dri/card0"}, nullptr, nullptr, ""},
        {"a render node only", {"dri/renderD128"}, nullptr, nullptr, ""},
        {"NVIDIA's own driver", {"nvidia0"}, nullptr, nullptr, ""},
        {"no device at all", {}, nullptr, nullptr, "no GPU device"},
        {"a dri folder without cards", {"dri/by-path"}, nullptr, nullptr, "no GPU device"},
        {"software forced", {"dri/card0"}, "1", nullptr, "LIBGL_ALWAYS_SOFTWARE"},
        {"software not forced by 0", {}, "0", nullptr, "no GPU device"},
        {"the CPU rasteriser chosen", {"dri/card0"}, nullptr, "llvmpipe", "llvmpipe"},
        {"a GPU driver chosen", {"dri/card0"}, nullptr, "radeonsi", ""},
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, or one case's card would count for the next.
        quillory_test::TempFolder dev;
        for (const char* file : c.devices) {
            std::filesystem::path path = dev.Path() / file;
            // For "dri/card0" this makes "dri"; an ofstream creates no folders.
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path).put('\n');
        }
        std::string reason = NoGpuReason(dev.Path(), c.alwaysSoftware, c.galliumDriver);
        // Finding "" succeeds in any string, so an expected empty reason needs an exact
        // comparison.
        if (*c.reasonHas == '\0')
            EXPECT_EQ(reason, "");
        else
            EXPECT_NE(reason.find(c.reasonHas), std::string::npos) << reason;
    }
}

}  // namespace
