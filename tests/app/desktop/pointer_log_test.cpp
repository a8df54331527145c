/*
 * Checks the pointer log from text to events, from pointer states to text, and from events back to
 * a state for each frame. The parsing cases hand strings to ParsePointerLog through Parse, while
 * the loading cases give LoadPointerLog real paths that it must refuse by name. The recording case
 * joins the parts: frames go into PointerRecorder, its text through the parser, and the events
 * into PointerReplay, which must give back the frames first put in.
 */
#include "app/desktop/pointer_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "tests/engine/settings/temp_folder.h"

namespace {

using namespace app::desktop;
using engine::PointerState;

std::optional<std::vector<PointerEvent>> Parse(const std::string& text, std::string* error) {
    std::istringstream in(text);
    return ParsePointerLog(in, "rec.jsonl", error);
}

TEST(PointerLogTest, ReadsTheDocumentedLinesAndSkipsBlankOnes) {
    std::string error;
    // The second line has its keys in another order, spaces after the colons, a whole number for t
    // and a CRLF ending.
    auto events = Parse(
        "{\"t\":1.25,\"down\":true,\"x\":540,\"y\":1200}\n\n"
        "{\"y\": 1300.5, \"x\": 10, \"down\": false, \"t\": 2}\r\n",
        &error);
    ASSERT_TRUE(events) << error;
    ASSERT_EQ(events->size(), 2u);
    EXPECT_EQ((*events)[0], (PointerEvent{1.25, true, {540, 1200}}));
    EXPECT_EQ((*events)[1], (PointerEvent{2, false, {10, 1300.5f}}));
}

TEST(PointerLogTest, ABadLineIsNamedWithItsNumberAndReason) {
    const std::string good = "{\"t\":1,\"down\":true,\"x\":5,\"y\":5}\n";
    struct Case {
        std::string line;
        std::string reason;
    };
    // Each line follows a good one at t 1, which is why 0.5 goes back in time. In the last case 35
    // characters stand before the first bracket and the object itself is level 1, so the 64th
    // bracket opens level 65, at column 35 + 64 = 99.
    const Case cases[] = {
        {"{\"t\":1,\"down\":true,\"x\":5", "not a JSON object"},
        {"[1,2]", "not a JSON object"},
        {"{\"down\":true,\"x\":5,\"y\":5}", "t must be a number from 0"},
        {"{\"t\":0.5,\"down\":true,\"x\":5,\"y\":5}", "t goes back in time (0.5 after 1)"},
        {"{\"t\":2,\"down\":1,\"x\":5,\"y\":5}", "down must be true or false"},
        {"{\"t\":2,\"down\":true,\"x\":\"5\",\"y\":5}", "x must be a number from 0 to 1080"},
        {"{\"t\":2,\"down\":true,\"x\":1081,\"y\":5}", "x must be a number from 0 to 1080"},
        {"{\"t\":2,\"down\":true,\"x\":5,\"y\":-1}", "y must be a number from 0 to 1920"},
        {"{\"t\":2,\"down\":true,\"x\":5,\"y\":5,\"z\":" + std::string(100000, '[') +
             std::string(100000, ']') + "}",
         "nested deeper than 64 levels (line 1, column 99)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        EXPECT_FALSE(Parse(good + "\n" + c.line + "\n" + good, &error));
        EXPECT_EQ(error.rfind("rec.jsonl:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(PointerLogTest, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(LoadPointerLog("/nonexistent/rec.jsonl", &error));
    EXPECT_NE(error.find("/nonexistent/rec.jsonl"), std::string::npos);
}

// A folder used to replay as an empty file, a FIFO to block start-up and /dev/zero to fill memory.
TEST(PointerLogTest, AFileThatIsNoRegularFileIsRefused) {
    quillory_test::TempFolder folder;
    const std::string fifo = folder.File("fifo.jsonl");
    // Nothing writes to this FIFO, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {folder.Path().string(), fifo, std::string("/dev/zero")}) {
        std::string error;
        EXPECT_FALSE(LoadPointerLog(path, &error)) << path;
        EXPECT_EQ(error, "replay file " + path + ": not a regular file");
    }
}

// The frames a stroke makes: idle, press, three moves while held, a still frame, release, idle.
std::vector<PointerState> Stroke() {
    // The y here counts up from the bottom, so 200 is written to the log as 1920 - 200 = 1720.
    return {{false, {0, 0}},       {true, {100, 200}}, {true, {150, 250}},  {true, {200.5f, 300}},
            {true, {200.5f, 300}}, {true, {260, 310}}, {false, {260, 310}}, {false, {400, 400}}};
}

TEST(PointerLogTest, ARecordingReplaysTheSameFramesAndWritesOnlyChanges) {
    std::ostringstream out;
    PointerRecorder recorder(out);
    const double frame = 1.0 / 60;
    std::vector<PointerState> frames = Stroke();
    // Frame i is recorded at (i + 1) / 60 s, so the press at index 1 comes at 0.0333 s and is
    // logged as 0.033.
    for (std::size_t i = 0; i < frames.size(); ++i)
        recorder.Record(frame * double(i + 1), frames[i]);

    std::istringstream in(out.str());
    std::string error;
    auto events = ParsePointerLog(in, "rec", &error);
    ASSERT_TRUE(events) << error;
    // Press, two moves, one more move, release: no line for a still frame or an idle move.
    ASSERT_EQ(events->size(), 5u) << out.str();
    // Milliseconds, and the origin at the top left.
    EXPECT_EQ(events->front(), (PointerEvent{0.033, true, {100, 1720}}));
    EXPECT_EQ(FormatPointerEvent(events->front()),
              "{\"t\":0.033,\"down\":true,\"x\":100,\"y\":1720}");

    // The events are moved away here, so the checks that read them have to come first.
    PointerReplay replay(std::move(*events));
    // The first and last frames are left out: their idle positions are not in the log. The others
    // must match although times are kept in milliseconds, which 4 / 60 = 0.0667 s does not hit
    // exactly.
    for (std::size_t i = 1; i + 1 < frames.size(); ++i) {
        SCOPED_TRACE(i);
        PointerState got = replay.At(frame * double(i + 1));
        EXPECT_EQ(got.held, frames[i].held);
        EXPECT_EQ(got.position, frames[i].position);
    }
    EXPECT_TRUE(replay.Finished());
}

TEST(PointerLogTest, ATapWithinOneFrameIsSpreadOverTwoSoNeitherIsLost) {
    // Both events fall before the first frame at 0.0167 s; taking just the latest state would show
    // no press at all.
    PointerReplay replay({{0.010, true, {540, 960}}, {0.012, false, {540, 960}}});
    EXPECT_TRUE(replay.At(1.0 / 60).held);
    EXPECT_FALSE(replay.At(2.0 / 60).held);
    EXPECT_TRUE(replay.Finished());
}

}  // namespace
