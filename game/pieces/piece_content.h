#pragma once
// The puzzle pieces' authored content, content/pieces/pieces.json: each chapter's jigsaw board
// (its pieces' sprites, slots in the picture and start places, the finished picture and how it
// comes alive, the first completion's gold), each chapter's sheet of earned pieces, and the
// collection's big pieces. Positions are interface px from the picture's centre, y up ("start"
// from the board's centre); "pivot" is where the piece's cell centre lies in its picture
// (fractions from the top-left, y down, as in the art manifest), held here y up as a
// RectTransform's pivot.
//
//   {"boards": [{"chapter": 0, "rwdGold": 200, "picture": "jigsaw0_alive",
//                "alive": {"scale": 1, "bob": 14, "seconds": 0.9, "swing": 2.5},
//                "pieces": [{"id": 0, "sprite": "jigsaw0_0", "slot": [x, y], "start": [x, y],
//                            "size": [w, h], "pivot": [px, py]}, ...]}, ...],
//    "sheets": [{"chapter": 0, "pieces": [{"sprite", "position", "size", "pivot"}, ...]}, ...],
//    "bigPieces": ["bigpiece0", ...]}
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace game {

struct BoardPiece {
    int id = 0;
    std::string sprite;
    engine::Vec2 slot{};
    engine::Vec2 start{};
    engine::Vec2 size{};
    engine::Vec2 pivot{0.5f, 0.5f};
};

// The finished picture grows to `scale`, then bobs up by `bob` px and swings by `swing` degrees,
// once every `seconds`.
struct AliveLook {
    float scale = 1;
    float bob = 0;
    float seconds = 1;
    float swing = 0;
};

struct BoardContent {
    int chapter = 0;
    int rwdGold = 0;
    std::string picture;
    AliveLook alive;
    std::vector<BoardPiece> pieces;  // by id; the first stage's first
};

struct SheetPiece {
    std::string sprite;
    engine::Vec2 position{};
    engine::Vec2 size{};
    engine::Vec2 pivot{0.5f, 0.5f};
};

struct PieceContent {
    std::vector<BoardContent> boards;             // by chapter, 0 to 4
    std::vector<std::vector<SheetPiece>> sheets;  // by chapter
    std::vector<std::string> bigPieces;           // one per jigsaw chapter
};

inline constexpr int kMaxBoardGold = 100000;

// Null, with "<file>: <where>: <what>" in *error, when the text is not usable. Sprites are
// checked against the art manifest when `knownSprite` is given.
std::optional<PieceContent> ParsePieceContent(const std::string& text, const std::string& file,
                                              std::string* error,
                                              bool (*knownSprite)(const std::string&) = nullptr);

std::string PieceContentPath();
bool LoadPieceContent(std::string* error);
const PieceContent& CurrentPieceContent();

}  // namespace game
