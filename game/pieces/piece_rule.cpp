/*
 * Holds two stateless lookups by chapter: after 3 earlier wins, chapter 0 still earns a piece but
 * chapter 1 does not.
 */
#include "game/pieces/piece_rule.h"

namespace game {

bool WinEarnsPiece(int chapter, int chapterLevel) {
    return !(chapter > 0 && (chapterLevel == 3 || chapterLevel == 6));
}

std::optional<PuzzleStages> StagesOf(int chapter) {
    static constexpr PuzzleStages kStages[kJigsawChapters] = {
        {3, 6}, {4, 9}, {3, 7}, {4, 7}, {4, 7}};
    if (chapter < 0 || chapter >= kJigsawChapters) return std::nullopt;
    return kStages[chapter];
}

}  // namespace game
