/*
 * Shows the current chapter's pieces on the menu button and runs two routines. Start reads the
 * counts, sets the fill and begins AutoOpen, which waits for the menu to settle and then opens a
 * complete collection once. ShowEffect, reached through a MenuLinks hook while the button is
 * enabled, plays the pieces flying in and raises the fill by one step.
 */
#include "game/pieces/button_pieces.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/render/particle_system.h"
#include "engine/settings/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/core/data_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_manager.h"
#include "game/home/menu_links.h"
#include "game/home/menu_manager.h"
#include "game/home/tab_main.h"
#include "game/pieces/piece_keys.h"

namespace game {

void ButtonPieces::Awake() {
    Instance = this;
}

// Clears the pointer only if it is still this button's, so a newer button that has taken over
// stays registered.
void ButtonPieces::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ButtonPieces::OnEnable() {
    // The hook looks up Instance at the time of the call instead of holding this button.
    MenuLinks::PiecesShowEffect = [] {
        if (Instance) Instance->ShowEffect();
    };
}

void ButtonPieces::OnDisable() {
    MenuLinks::PiecesShowEffect = nullptr;
}

void ButtonPieces::Start() {
    DataManager* data = DataManager::Instance;
    chapter_ = engine::Runtime::Current().settings().GetInt(PlayerPrefManager::ChapterUnlock);
    if (data && chapter_ >= 0 && chapter_ < int(data->listChapterData.size())) {
        pCollect = data->listChapterData[chapter_].piecesUnlock;
        pMission = data->listChapterData[chapter_].numPieces;
    }
    // After a win the fill starts one piece low and Effect raises it: with 3 of 6 pieces it starts
    // at 2/6, and kFillStep brings it to about 0.5. The clamp covers a win with no pieces counted,
    // which would give -1.
    if (imgProgress && pMission > 0)
        imgProgress->fillAmount = std::clamp(
            float(pCollect - (DataManager::isWin ? 1 : 0)) / float(pMission), 0.0f, 1.0f);
    // The setting holds the index after the last chapter opened by itself. Once chapter 2 has
    // opened it is 3, so chapter 2 is refused and chapter 3 is allowed.
    willOpen_ = pMission > 0 && pCollect >= pMission &&
                engine::Runtime::Current().settings().GetInt(PieceKeys::PiecesAutoOpen) <= chapter_;
    StartRoutine(AutoOpen());
}

engine::Routine ButtonPieces::AutoOpen() {
    // The waits run one after another, and a condition that has passed is not tested again.
    co_await engine::Wait(kOpenDelay);
    co_await engine::WaitUntil([] { return !DataManager::isWin; });
    co_await engine::WaitUntil(
        [] { return !MenuManager::Instance || !MenuManager::Instance->isEffectDone; });
    co_await engine::WaitUntil(
        [] { return !TabMain::Instance || !TabMain::Instance->isUnlockChaping; });
    co_await engine::WaitUntil(
        [] { return !PopupManager::Instance || PopupManager::Instance->statePP == 0; });
    if (!willOpen_) co_return;
    // Once per complete set: a set already shown by itself waits for the player to open it.
    willOpen_ = false;
    engine::Runtime::Current().settings().SetInt(PieceKeys::PiecesAutoOpen, chapter_ + 1);
    if (MenuManager::Instance) MenuManager::Instance->isEffectDone = true;
    if (PopupManager::Instance) PopupManager::Instance->SpawnPopup(PopupType::PopupPieceCollection);
}

void ButtonPieces::ShowEffect() {
    StartRoutine(Effect());
}

engine::Routine ButtonPieces::Effect() {
    co_await engine::Wait(kEffectDelay);
    // After a win the menu opens on the building tab, and the map's after-win effects end
    // before the player comes home: the win not yet shown here keeps the effect due.
    const bool afterWin = TabMain::Instance && TabMain::Instance->isAfterWin;
    if (!DataManager::isWin && !afterWin) co_return;
    if (pieces) {
        pieces->SetActive(true);
        for (auto* particles : pieces->GetComponentsInChildren<engine::ParticleSystem>())
            particles->Play();
    }
    co_await engine::Wait(kFlySeconds);
    if (effect) effect->SetActive(true);
    // The fill is capped at full and takes 0.5 seconds, so it ends inside the one-second glow that
    // follows.
    if (imgProgress)
        engine::Tween::FillAmount(*imgProgress, std::min(imgProgress->fillAmount + kFillStep, 1.0f),
                                  kFillSeconds);
    co_await engine::Wait(kGlowSeconds);
    if (pieces) pieces->SetActive(false);
    if (effect) effect->SetActive(false);
    // Cleared last, so that one win does not keep the effect due on later calls.
    if (TabMain::Instance) TabMain::Instance->isAfterWin = false;
}

}  // namespace game
