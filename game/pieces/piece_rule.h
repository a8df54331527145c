#pragma once
#include <optional>

namespace game {

// Whether the level won now earns a piece of chapter `chapter`, whose record counts `chapterLevel`
// wins before this one: every win of the first chapter does; after it the fourth and the seventh
// win of a chapter do not.
bool WinEarnsPiece(int chapter, int chapterLevel);

// A jigsaw fills in two stages: the first `tar1` pieces, then the rest up to `tar2`.
struct PuzzleStages {
    int tar1 = 0;
    int tar2 = 0;
};
// The stages of chapter `chapter`'s board; none for a chapter without a jigsaw.
std::optional<PuzzleStages> StagesOf(int chapter);
inline constexpr int kJigsawChapters = 5;

}  // namespace game
