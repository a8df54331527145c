#pragma once
// The menu opened with chosen piece records, and the pointer moves a player makes on a jigsaw.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/core/popup_init.h"
#include "game/home/chapter_manager.h"
#include "game/pieces/piece_puzzle.h"
#include "game/pieces/popup_piece_collection.h"
#include "game/pieces/puzzle_manager.h"
#include "game/pieces/puzzle_slot.h"
#include "tests/game/home/menu_fixture.h"

namespace piecestest {

struct ChapterPieces {
    int piecesUnlock = 0;
    int miniGame = 0;
};

class PiecesTest : public hometest::MenuTest {
  protected:
    // The menu with these pieces per chapter (from chapter 0), saved as the game would have.
    void OpenWithPieces(const std::vector<ChapterPieces>& chapters, hometest::MenuSave save = {}) {
        OpenMenu(save);
        auto& list = Data().listChapterData;
        for (std::size_t i = 0; i < chapters.size(); ++i) {
            list.at(i).piecesUnlock = chapters[i].piecesUnlock;
            list.at(i).miniGame = chapters[i].miniGame;
            Data().SaveChapterData(int(i));
        }
        game::DataManager::isWin = save.isWin;
        Reopen();
    }
    int Logged(const std::string& name) const {
        int n = 0;
        for (const auto& e : h.fakes.analytics->events) n += e.name == name;
        return n;
    }
    static bool CollectionOpen() { return PopupOpen(game::PopupType::PopupPieceCollection); }

    // Chapter c's board opened as the collection opens it.
    static game::PuzzleManager& OpenBoard(int c) {
        if (game::PopuPieceCollection::Instance) game::PopuPieceCollection::Instance->Id = c;
        game::ChapterManager::Instance->ShowPieceMode(c);
        return Board(c);
    }
    static game::PuzzleManager& Board(int c) {
        return *game::ChapterManager::Instance->miniGame.at(c)->GetComponent<game::PuzzleManager>();
    }
    static engine::GameObject* PieceObj(int c, int id) {
        return Board(c).gameObject()->Find("CowPieces/Piece" + std::to_string(id));
    }
    static game::PiecePuzzle& PieceOf(int c, int id) {
        return *PieceObj(c, id)->GetComponent<game::PiecePuzzle>();
    }
    static engine::Vec2 ScreenOf(engine::GameObject* obj) {
        const engine::Vec3 p = obj->transform.position();
        return {p.x, p.y};
    }
    static engine::Vec2 SlotAt(int c, int id) {
        return ScreenOf(Board(c).gameObject()->Find("CowPieces/Slot" + std::to_string(id)));
    }
    // A finger pressed on the piece and moved to `to` in steps, still held.
    void DragTo(int c, int id, engine::Vec2 to, int steps = 12) {
        const engine::Vec2 from = ScreenOf(PieceObj(c, id));
        h.Press(from);
        for (int i = 1; i <= steps; ++i) h.MoveTo(from + (to - from) * (float(i) / steps));
        h.RunFrames(2);
    }
    void Place(int c, int id) {
        DragTo(c, id, SlotAt(c, id));
        h.Release();
        h.RunFor(0.6);
    }
};

}  // namespace piecestest
