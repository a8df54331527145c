#pragma once

namespace game {

// Stored keys of the puzzle pieces beside the shared table.
struct PieceKeys {
    // Chapter index + 1 of the last complete set the collection opened for by itself.
    static constexpr const char* PiecesAutoOpen = "PiecesAutoOpen";
};

}  // namespace game
