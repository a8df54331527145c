/*
 * Lends the chapter map's bars to the menu through two callbacks in MenuLinks, set on enabling and
 * cleared on disabling; both find their bar by chapter.
 */
#include "game/pieces/piece_bars.h"

#include "engine/core/object_ref.h"
#include "engine/ui/image.h"
#include "game/home/menu_links.h"
#include "game/pieces/piece_bar.h"

namespace game {

PieceBar* PieceBars::Bar(int chapter) const {
    return chapter >= 0 && chapter < int(bars.size()) ? bars[chapter] : nullptr;
}

void PieceBars::OnEnable() {
    // The callbacks outlive this call, so they hold an ObjectRef and ask it for the object at each
    // run.
    engine::ObjectRef<PieceBars> self = this;
    MenuLinks::PieceBarEffect = [self](int chapter) {
        if (PieceBars* live = self.Get())
            if (PieceBar* bar = live->Bar(chapter)) bar->Effect();
    };
    MenuLinks::PieceBarImage = [self](int chapter) -> engine::GameObject* {
        PieceBars* live = self.Get();
        PieceBar* bar = live ? live->Bar(chapter) : nullptr;
        return bar && bar->imgPieces ? bar->imgPieces->gameObject() : nullptr;
    };
}

void PieceBars::OnDisable() {
    MenuLinks::PieceBarEffect = nullptr;
    MenuLinks::PieceBarImage = nullptr;
}

}  // namespace game
