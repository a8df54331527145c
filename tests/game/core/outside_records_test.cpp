// The saved records and the chapter list as outside text: nesting deep enough to overflow the
// stack, and files that are not files, are refused like any other unreadable text.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "engine/core/outside_text.h"
#include "game/core/chapter_data.h"
#include "game/core/chapter_list.h"
#include "game/core/player_data.h"
#include "game/core/record_json.h"
#include "tests/engine/settings/temp_folder.h"

namespace {

// Nested(2) gives "[[]]": the innermost array is empty, so the text is valid JSON at whatever
// depth, and a refusal can come from the depth alone.
std::string Nested(int depth) {
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

TEST(OutsideRecordsTest, DeeplyNestedRecordIsUnreadableAndLeavesTheRecordAsItWas) {
    game::PlayerData kept;
    kept.level = 7;
    // The object around a member is a level of its own, so kMaxJsonNesting arrays inside it reach
    // the limit plus one.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"whole record", Nested(50000)},
        {"one member", "{\"level\": 3, \"girlId\": " + Nested(50000) + "}"},
        {"one past the limit",
         "{\"level\": 3, \"girlId\": " + Nested(engine::kMaxJsonNesting) + "}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(game::ParseJson(c.text).is_discarded());
        // A half-applied read would show here: two of the texts carry level 3, while the record
        // holds 7.
        game::PlayerData read = kept;
        EXPECT_FALSE(game::FromJson(c.text, read));
        EXPECT_EQ(read, kept);
    }
    // Up to the limit a record is read as before (the member is then merely of the wrong type).
    const std::string atLimit = Nested(engine::kMaxJsonNesting);
    EXPECT_FALSE(game::ParseJson(atLimit).is_discarded());
    EXPECT_EQ(game::DumpJson(game::ParseJson(atLimit)), atLimit);
}

TEST(OutsideRecordsTest, ChapterListThatIsNoFileOrNestsTooDeepIsNamed) {
    quillory_test::TempFolder folder;
    const std::string fifo = folder.File("fifo.json");
    // Nothing writes to this pipe, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string deep = folder.File("deep.json");
    std::ofstream(deep) << "{\"chapters\": " + Nested(100000) + "}";
    const std::string many = folder.File("many.json");
    // 1001 is one over the maximum. The filler chapters bring the list up to the minimum count, so
    // a short list is not what gets it refused.
    std::string chapters = R"({"id": 1, "name": "A", "numLevel": 1001, "numPieces": 6})";
    for (int id = 2; id <= game::kMinChapterCount; ++id)
        chapters +=
            ",{\"id\": " + std::to_string(id) + R"(, "name": "B", "numLevel": 5, "numPieces": 6})";
    std::ofstream(many) << "{\"chapters\": [" + chapters + "]}";
    // Column 77 in the deep case: 13 characters precede the first bracket and the object is level
    // 1, so the 64th bracket, at 13 + 64, opens level 65.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {fifo, fifo + ": not a regular file"},
        {folder.Path().string(), folder.Path().string() + ": not a regular file"},
        {deep, deep + ": nested deeper than 64 levels (line 1, column 77)"},
        {many, many + ": chapter 0: \"numLevel\" must be at most 1000"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(game::LoadChapterList(c.path, &error)) << c.path;
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
