// The puzzle pieces' authored file: the shipped one is whole, and a wrong one is refused with a
// message that names the place.
#include "game/pieces/piece_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/core/record_json.h"
#include "game/pieces/piece_rule.h"

namespace {

// A file that cannot be opened gives an empty text rather than an exception, so the failure shows
// up in the parse that follows.
std::string Shipped() {
    std::ifstream in(std::string(QUILLORY_CONTENT_DIR) + "/pieces/pieces.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The number of boards is asserted first because the loop indexes them by chapter.
TEST(PieceContentTest, TheShippedBoardsHaveEachChaptersPiecesAndASheetOfSix) {
    std::string error;
    auto content = game::ParsePieceContent(Shipped(), "pieces.json", &error);
    ASSERT_TRUE(content) << error;
    ASSERT_EQ(int(content->boards.size()), game::kJigsawChapters);
    for (int c = 0; c < game::kJigsawChapters; ++c) {
        // A board lists the pieces of both stages, so its length is compared with tar2, the full
        // total, not with tar1.
        EXPECT_EQ(int(content->boards[c].pieces.size()), game::StagesOf(c)->tar2);
        EXPECT_GT(content->boards[c].rwdGold, 0);
        EXPECT_EQ(content->sheets.at(c).size(), 6u);  // as many as a chapter's set
    }
    EXPECT_EQ(content->bigPieces.size(), 5u);
}

// Each case spoils one thing in the shipped file, so the file must be valid for the message to
// come from the case itself. Unlike a full comparison, message is only a fragment that the error
// has to contain.
TEST(PieceContentTest, AWrongFileIsRefusedNamingWhereAndWhat) {
    struct Case {
        const char* what;
        std::function<void(game::OrderedJson&)> spoil;
        const char* message;
    };
    // Ids must equal the piece's index, so giving piece 2 the id 5 is refused. The missing piece
    // is the last of nine, index 8, which leaves the remaining ids in order and makes the count
    // the only fault.
    const Case cases[] = {
        {"a board too few", [](auto& j) { j["boards"].erase(4); }, "\"boards\" array of 5"},
        {"a piece missing", [](auto& j) { j["boards"][1]["pieces"].erase(8); },
         "board 1: chapter 1's board has 9 pieces, the file lists 8"},
        {"negative gold", [](auto& j) { j["boards"][2]["rwdGold"] = -5; }, "board 2: \"rwdGold\""},
        {"ids out of order", [](auto& j) { j["boards"][0]["pieces"][2]["id"] = 5; },
         "board 0: piece 2: \"id\" must be 2"},
        {"a slot not a pair", [](auto& j) { j["boards"][3]["pieces"][0]["slot"] = {1}; },
         "board 3: piece 0: \"slot\" must be [x, y]"},
        {"a zero size",
         [](auto& j) {
             // One side of zero is enough to refuse the pair, although the other is 10.
             j["boards"][0]["pieces"][0]["size"] = {0, 10};
         },
         "\"size\" must be two sizes above 0"},
        {"an unknown sprite", [](auto& j) { j["sheets"][0]["pieces"][0]["sprite"] = "nope"; },
         "sheet 0: piece 0: \"sprite\" names \"nope\""},
        {"no alive look", [](auto& j) { j["boards"][4].erase("alive"); },
         "board 4: needs an \"alive\""},
    };
    for (const Case& c : cases) {
        // Parsed again for each case, so one case's damage does not carry over to the next.
        game::OrderedJson json = game::ParseJson(Shipped());
        c.spoil(json);
        std::string error;
        // Accepts any sprite name but "nope", so the test needs no art loaded. The plus sign below
        // turns the lambda into a plain function pointer.
        auto known = [](const std::string& s) { return s != "nope"; };
        EXPECT_FALSE(game::ParsePieceContent(json.dump(), "pieces.json", &error, +known)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        // rfind with position 0 can only match at the start, so this asks that the message begin
        // with the file name.
        EXPECT_EQ(error.rfind("pieces.json", 0), 0u) << error;
    }
    // Text cut off midway cannot be made by editing a parsed document, so it is tested apart from
    // the table, and here the whole message is compared.
    std::string error;
    EXPECT_FALSE(game::ParsePieceContent("{\"boards\": [", "pieces.json", &error));
    EXPECT_EQ(error, "pieces.json: not valid JSON");
}

}  // namespace
