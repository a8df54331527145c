// The real program, headless, from a fresh data folder: autoplay wins chapter 0's levels, the
// complete set opens the collection, the jigsaw is played through the pointer and pays once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/engine/settings/temp_folder.h"
#include "tests/support/program_run.h"

namespace {

TEST(JigsawBinaryTest, AutoplayFinishesChapterZerosSetAndPlaysItsJigsawOnce) {
    quillory_test::TempFolder folder;
    const std::string data = folder.File("data");
    auto run = testsupport::RunQuillory(
        {"--data-dir", data, "--headless", "--autoplay", "--run-seconds", "400"},
        folder.Path().string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE((run.out + run.err).find("AUTOPLAY: jigsaw: dragging piece 5"), std::string::npos);

    auto dump =
        testsupport::RunQuillory({"--data-dir", data, "--dump-save"}, folder.Path().string());
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    auto save = nlohmann::json::parse(dump.out);
    auto chapter0 = nlohmann::json::parse(save["ChapterData_0"].get<std::string>());
    EXPECT_EQ(chapter0["piecesUnlock"], 6);
    EXPECT_GE(chapter0["miniGame"].get<int>(), 1);  // done (2 once counted into the collection)

    auto events =
        testsupport::RunQuillory({"--data-dir", data, "--dump-events"}, folder.Path().string());
    ASSERT_EQ(events.exitCode, 0) << events.err;
    int done = 0, rewards = 0;
    for (const std::string& line : events.OutLines()) {
        auto e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded()) continue;
        done += e["name"] == "minigame_done_0";
        rewards += e["name"] == "play_piece" && e["params"]["piece_id"] == 0;
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(rewards, 1);
}

}  // namespace
