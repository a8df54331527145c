// The real program, headless, from a fresh data folder: autoplay wins chapter 0's levels, the
// complete set opens the collection, the jigsaw is played through the pointer and pays once; the
// run ends by itself after the eighth level, the jigsaw played between the sixth and seventh.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/engine/settings/temp_folder.h"
#include "tests/support/program_run.h"
#include "tests/support/saved_dump.h"

namespace {

TEST(JigsawBinaryTest, AutoplayFinishesChapterZerosSetAndPlaysItsJigsawOnce) {
    quillory_test::TempFolder folder;
    const std::string data = folder.File("data");
    auto run = testsupport::RunQuillory(
        {"--data-dir", data, "--headless", "--autoplay", "--levels", "8"}, folder.Path().string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string log = run.out + run.err;
    const auto jigsaw = log.find("AUTOPLAY: jigsaw: dragging piece 5");
    ASSERT_NE(jigsaw, std::string::npos) << log;
    EXPECT_LT(log.find("AUTOPLAY: playing level 6"), jigsaw);
    EXPECT_GT(log.find("AUTOPLAY: playing level 7"), jigsaw);
    EXPECT_EQ(run.ErrLinesStartingWith("AUTOPLAY: playing level"), 8) << run.err;

    auto dump =
        testsupport::RunQuillory({"--data-dir", data, "--dump-save"}, folder.Path().string());
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    auto save = nlohmann::json::parse(dump.out);
    auto chapter0 = testsupport::StoredRecord(save, "ChapterData_0");
    EXPECT_EQ(chapter0["piecesUnlock"], 6);
    EXPECT_GE(chapter0["miniGame"].get<int>(), 1);  // done (2 once counted into the collection)
    EXPECT_EQ(testsupport::StoredRecord(save, "PlayerData")["level"], 9);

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
