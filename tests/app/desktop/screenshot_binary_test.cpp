// Each level's first and last frame as the program draws them offscreen under autoplay, against
// reference pictures of the same frames (screenshots/, drawn at 270 × 480 by the renderer that
// drew every item each frame). A faster way of drawing must leave the picture as it was: edges
// may fall a pixel apart and a picture rasterised at its drawn size is a little crisper, but
// nothing may go missing, move or change colour.
//
// To draw the references again (after a change the game is meant to show), run the same command
// with --screenshot-at for each time below into screenshots/ and look at every picture.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/desktop/pixels.h"
#include "tests/engine/settings/temp_folder.h"

namespace {

struct Frame {
    std::string name;  // the reference's file name, without .png
    double seconds;    // game time of the frame under autoplay
};

// The first frame of a level is drawn before its first stroke, the last with the victory
// popup up just before Next is tapped (level 1 starts once the splash has filled its bar and the
// consent form is answered); from level 4 on each level is reached through the menu, whose
// chapter map is taken just before Play is pressed (after the world-map intro and the building
// tutorial, whose last hint points at Play, the first time; later visits build first). Before
// level 5 the menu opens the free skin, the daily reward and the shop's free gold, which autoplay
// claims and closes.
const std::vector<Frame> kFrames = {
    {"level1_first", 3.65},   {"level1_last", 11.8},    {"level2_first", 13.15},
    {"level2_last", 22.77},   {"level3_first", 24.12},  {"level3_last", 33.67},
    {"menu", 59.17},          {"level4_first", 60.513}, {"level4_last", 71.453},
    {"level5_first", 105.3},  {"level5_last", 114.343}, {"level6_first", 122.727},
    {"level6_last", 134.627},
};

// Pictures compared in blocks of kBlock × kBlock pixels, by each block's mean colour: an edge a
// pixel apart moves a block's mean a little, a missing or moved item a lot.
constexpr int kBlock = 6;
constexpr double kMostBlockDifference = 80;  // of 255, in any channel
constexpr double kNoticeable = 24;
constexpr double kMostNoticeableShare = 0.015;

struct Difference {
    double worst = 0;  // the largest mean difference of a block
    double share = 0;  // blocks over kNoticeable
    int worstX = 0, worstY = 0;
};

Difference Compare(const SDL_Surface* a, const SDL_Surface* b) {
    Difference d;
    int blocks = 0, noticeable = 0;
    for (int by = 0; by + kBlock <= a->h; by += kBlock) {
        for (int bx = 0; bx + kBlock <= a->w; bx += kBlock) {
            double sum[3] = {0, 0, 0};
            for (int y = by; y < by + kBlock; ++y) {
                const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
                const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
                for (int x = bx; x < bx + kBlock; ++x)
                    for (int c = 0; c < 3; ++c) sum[c] += double(ra[x * 4 + c]) - rb[x * 4 + c];
            }
            double worst = 0;
            for (double s : sum) worst = std::max(worst, std::abs(s) / (kBlock * kBlock));
            ++blocks;
            if (worst > kNoticeable) ++noticeable;
            if (worst > d.worst) d = {worst, 0, bx, by};
        }
    }
    d.share = blocks ? double(noticeable) / blocks : 0;
    return d;
}

TEST(ScreenshotBinaryTest, EachLevelsFirstAndLastFrameLookAsTheyDid) {
    quillory_test::TempFolder folder;
    const std::filesystem::path references =
        std::filesystem::path(__FILE__).parent_path() / "screenshots";
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(QUILLORY_BINARY) +
                          "' --data-dir '" + folder.File("data") +
                          "' --offscreen --autoplay --window 270x480 --clock '2026-01-05 "
                          "10:00:00' --run-seconds 136";
    for (const Frame& f : kFrames)
        command += " --screenshot-at '" + std::to_string(f.seconds) + ":" +
                   folder.File(f.name + ".png") + "'";
    command += " >/dev/null 2>'" + folder.File("err.txt") + "'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    for (const Frame& f : kFrames) {
        SCOPED_TRACE(f.name);
        desktop_test::KeepForLooking(folder.File(f.name + ".png"), f.name);
        desktop_test::Picture now = desktop_test::LoadPicture(folder.File(f.name + ".png"));
        desktop_test::Picture then =
            desktop_test::LoadPicture((references / (f.name + ".png")).string());
        ASSERT_TRUE(now && then);
        ASSERT_EQ(now->w, then->w);
        ASSERT_EQ(now->h, then->h);
        Difference d = Compare(now.get(), then.get());
        EXPECT_LE(d.worst, kMostBlockDifference)
            << "the block at " << d.worstX << "," << d.worstY << " differs";
        EXPECT_LE(d.share, kMostNoticeableShare);
    }
}

}  // namespace
