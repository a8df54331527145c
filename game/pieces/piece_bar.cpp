/*
 * Shows one chapter's pieces as a fill, a percentage and a row of slots. Start sets all three from
 * the stored count; for the current chapter after a win it begins one piece low, and RiseAfterWin
 * later calls Effect to raise the fill and count the text up side by side. ClickBar opens and
 * closes the strip of slots on its own.
 */
#include "game/pieces/piece_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object_ref.h"
#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/player_pref_manager.h"

namespace game {

namespace {

// Adds the group on first use, so any slot can be faded.
engine::CanvasGroup* GroupOf(engine::Image* slot) {
    auto* group = slot->gameObject()->GetComponent<engine::CanvasGroup>();
    return group ? group : slot->gameObject()->AddComponent<engine::CanvasGroup>();
}

}  // namespace

// In the default rounding mode a half goes to the even number, so 12.5 gives 12 and 13.5 gives 14.
int PieceBar::Rounded(float value) {
    return int(std::nearbyint(value));
}

// CountPercent adds a whole number to a rounded base, so its sum can land on 99 or pass 100; both
// are shown as full.
std::string PieceBar::PercentText(int value) {
    if (value == 99 || value > 100) return "100%";
    return std::to_string(value) + "%";
}

void PieceBar::Start() {
    DataManager* data = DataManager::Instance;
    if (!data || id < 0 || id >= int(data->listChapterData.size())) return;
    const ChapterData& chapter = data->listChapterData[id];
    const int current =
        engine::Runtime::Current().settings().GetInt(PlayerPrefManager::ChapterUnlock);
    // Each bar shows its own chapter; only the current chapter's starts a piece low after a win,
    // so that its effect can raise it to the stored count.
    const bool low = DataManager::isWin && id == current;
    p = float(chapter.piecesUnlock) - (low ? 1 : 0);
    // At least 1, so the division below cannot be by zero.
    num = float(std::max(chapter.numPieces, 1));
    if (pieceFill) {
        // With 3 of 6 pieces after a win, p is 2, the fill 0.333 and the text 33%. The clamp
        // covers p at -1.
        pieceFill->fillAmount = std::clamp(p / num, 0.0f, 1.0f);
        if (txtPercent) txtPercent->text = PercentText(Rounded(pieceFill->fillAmount * 100));
    }
    // Goes by the stored count, not the lowered p, so the newest piece is already white while the
    // fill still has to rise.
    for (int i = 0; i < int(listPieces.size()) && i < chapter.piecesUnlock; ++i) {
        auto& children = listPieces[i]->gameObject()->children();
        if (children.empty()) continue;
        if (auto* picture = children.front()->GetComponent<engine::Image>())
            picture->color = engine::Color::White();
    }
    if (low) StartRoutine(RiseAfterWin());
}

engine::Routine PieceBar::RiseAfterWin() {
    co_await engine::Wait(kAfterWinDelay);
    Effect();
}

void PieceBar::Effect() {
    if (!pieceFill) return;
    // Read before the tween starts, so that the text counts from the same value as the fill.
    const float from = pieceFill->fillAmount;
    engine::Tween::FillAmount(*pieceFill, std::min(from + kPieceStep, 1.0f), kFillSeconds);
    StartRoutine(CountPercent(Rounded(from * 100), kPercentStep));
}

engine::Routine PieceBar::CountPercent(int base, int amount) {
    // Ten equal steps, with the remainder added at the end: 16 gives steps of 1 up to 10, then 6
    // more.
    const int step = amount / 10;
    const int rest = amount % 10;
    int shown = 0;
    for (int i = 0; i < 10; ++i) {
        shown += step;
        if (txtPercent) txtPercent->text = PercentText(base + shown);
        co_await engine::Wait(kCountStepSeconds);
    }
    if (rest != 0) {
        shown += rest;
        if (txtPercent) txtPercent->text = PercentText(base + shown);
    }
}

void PieceBar::ClickBar() {
    if (!btnPiece || !bgFill) return;
    btnPiece->interactable = false;
    isclick = !isclick;
    // The bar may be gone by the time the tween completes, so the callback holds a reference it
    // can test.
    engine::ObjectRef<PieceBar> self = this;
    if (isclick) {
        // Opening fills the strip first and shows the slots after, with the button locked until
        // then. Closing does both at once and unlocks the button straight away.
        engine::Tween::FillAmount(*bgFill, 1, kStripSeconds).OnComplete([self] {
            PieceBar* bar = self.Get();
            if (!bar) return;
            for (engine::Image* slot : bar->listPieces)
                engine::Tween::Fade(*GroupOf(slot), 1, kSlotsShowSeconds);
            bar->btnPiece->interactable = true;
        });
    } else {
        engine::Tween::FillAmount(*bgFill, 0, kStripSeconds);
        for (engine::Image* slot : listPieces)
            engine::Tween::Fade(*GroupOf(slot), 0, kSlotsHideSeconds);
        btnPiece->interactable = true;
    }
}

}  // namespace game
