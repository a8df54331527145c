/*
 * Carries a jigsaw board from its first placed piece to the payout. Each placement starts Finish,
 * which raises count and compares it with two targets: reaching the first brings in the hidden
 * pieces, reaching the second plays the ending and shows the done button. ClickDone then either
 * pays and leaves the closing to Claim, or closes the board at once. The chapter being paid comes
 * from PopuPieceCollection::CurrentId, not from the chapter field, and that chapter's miniGame
 * value decides whether payment is still due.
 */
#include "game/pieces/puzzle_manager.h"

#include <string>

#include "engine/core/object_ref.h"
#include "engine/core/runtime.h"
#include "engine/render/particle_system.h"
#include "engine/settings/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/core/audio_manager.h"
#include "game/core/data_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_manager.h"
#include "game/core/show.h"
#include "game/economy/wallet.h"
#include "game/home/menu_manager.h"
#include "game/pieces/piece_puzzle.h"
#include "game/pieces/popup_piece_collection.h"
#include "game/services/log_event_firebase.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

void ShowFirstChild(engine::GameObject* obj, bool on) {
    if (obj && !obj->children().empty()) obj->children().front()->SetActive(on);
}

// A null object, or one without a PiecePuzzle, counts as not placed.
bool Placed(engine::GameObject* obj) {
    auto* piece = obj ? obj->GetComponent<PiecePuzzle>() : nullptr;
    return piece && piece->isDone;
}

// Points at the manager's own record, so a write through it changes the stored chapter. Null when
// there is no DataManager or the index is out of range, so callers test it first.
ChapterData* Chapter(int c) {
    DataManager* data = DataManager::Instance;
    if (!data || c < 0 || c >= int(data->listChapterData.size())) return nullptr;
    return &data->listChapterData[c];
}

}  // namespace

void PuzzleManager::OnEnable() {
    Show(btnX, true);
    // The open event goes out once per board object, however often the board is enabled again.
    if (logged_) return;
    logged_ = true;
    const int current =
        engine::Runtime::Current().settings().GetInt(PlayerPrefManager::ChapterUnlock);
    RemoteConfigManager::Log("minigame_open_" + std::to_string(current));
}

// Every placement runs its own copy of this routine. With targets 3 and 6, calls 1 and 2 only
// count, calls 3 to 5 run the stage block and stop, and call 6 runs the stage block and then the
// ending.
engine::Routine PuzzleManager::Finish(int tar1, int tar2) {
    count += 1;
    if (count >= tar1) {
        // The tween callbacks run later, when the board may be gone, so they hold a reference that
        // can come back null instead of a bare pointer.
        engine::ObjectRef<PuzzleManager> self = this;
        for (engine::GameObject* obj : pieces) {
            // A placed piece keeps the size it has in the picture.
            if (!obj || Placed(obj)) continue;
            engine::Tween::Scale(obj->transform, 0.8f, kStageSeconds)
                .SetDelay(kStageDelay)
                .SetEase(engine::Ease::Spring)
                .OnComplete([self, tar2] {
                    PuzzleManager* board = self.Get();
                    // count is read again when the tween ends, 1.5 seconds after it was set up. If
                    // the last piece was placed meanwhile, the ending has hidden both shadows and
                    // shadow2 must not come back.
                    if (!board || board->count >= tar2) return;
                    Show(board->shadow1, false);
                    Show(board->shadow2, true);
                });
        }
        if (count < tar2) {
            Show(shadow1, false);
            Show(shadow2, true);
        }
        for (engine::GameObject* obj : piecesHide) {
            // Later placements pass here again, so a hidden piece that has already been placed is
            // left alone and keeps its snapped size.
            if (!obj || Placed(obj)) continue;
            obj->SetActive(true);
            engine::Tween::Scale(obj->transform, 0.8f, kStageSeconds)
                .SetDelay(kStageDelay)
                .SetEase(engine::Ease::Spring);
        }
        StepMiniGame(0);
    }
    if (count < tar2) co_return;
    // Has to follow step 0: on the last placement that step has just lit circle1's first child
    // again, and this one turns it off.
    StepMiniGame(1);
    Show(shadow1, false);
    Show(shadow2, false);
    Show(btnX, false);
    co_await engine::Wait(kAliveWait);
    if (animCow) {
        animCow->SetActive(true);
        engine::Tween::Scale(animCow->transform, animCowScale, kAliveSeconds)
            .SetEase(engine::Ease::Spring);
    }
    Show(firework, true);
    if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Instance->UnlockSkin);
    // Shrunk to nothing here, but deactivated only at the end of the routine.
    if (cowPieces) cowPieces->transform.localScale = {0, 0, 0};
    co_await engine::Wait(kAliveWait);
    // Looked up after both waits, so this is the chapter that is current now, not the one at the
    // time of the placement.
    ChapterData* record = Chapter(PopuPieceCollection::CurrentId());
    if (!record || record->miniGame <= 0) {
        if (reward)
            engine::Tween::Scale(reward->transform, 1, kRewardSeconds)
                .SetEase(engine::Ease::Spring);
        co_await engine::Wait(kRewardSeconds);
    }
    // Comes 4 seconds after the last placement if the chapter is already paid, and 4.3 seconds
    // after it if the reward is shown first.
    Show(btnDone, true);
    Show(cowPieces, false);
}

// Step 1 leaves line1 and circle1 as they are, relying on step 0 having shown them. An id other
// than 0 or 1 changes nothing.
void PuzzleManager::StepMiniGame(int id) {
    if (id == 0) {
        Show(line1, true);
        Show(circle1, true);
        ShowFirstChild(circle, false);
        ShowFirstChild(circle1, true);
    } else if (id == 1) {
        Show(line2, true);
        Show(circle2, true);
        ShowFirstChild(circle, false);
        ShowFirstChild(circle1, false);
        ShowFirstChild(circle2, true);
    }
}

void PuzzleManager::ClickDone() {
    const int c = PopuPieceCollection::CurrentId();
    ChapterData* record = Chapter(c);
    DataManager* data = DataManager::Instance;
    if (record && data && record->miniGame < 1) {
        // The mark and the gold go to the store in the same frame, so they are written together:
        // a second tap, a reopened board or a restart never pays again.
        record->miniGame = 1;
        data->SaveChapterData(c);
        Wallet::Credit(rwdGold, GoldShown::NoEffect);
        if (effect) {
            effect->SetActive(true);
            if (auto* canvas = effect->GetComponent<engine::Canvas>())
                canvas->overrideSorting = true;
            for (auto* particles : effect->GetComponentsInChildren<engine::ParticleSystem>())
                particles->Play();
        }
        // The board stays up for another 3 seconds until Claim closes it, so the button goes now.
        Show(btnDone, false);
        RemoteConfigManager::Log("minigame_done_" + std::to_string(c));
        StartRoutine(Claim());
        const int level = data->playerData.level;
        if (RemoteConfigManager::Instance)
            RemoteConfigManager::Instance->LogEventGold(level, "in_pieces", rwdGold);
        if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogPieces(c, rwdGold);
    } else {
        if (PopupManager::Instance)
            PopupManager::Instance->SpawnPopup(PopupType::PopupPieceCollection);
        gameObject()->SetActive(false);
    }
    if (MenuManager::Instance) MenuManager::Instance->isEffectDone = false;
}

engine::Routine PuzzleManager::Claim() {
    co_await engine::Wait(kClaimDelay);
    if (PopupManager::Instance) PopupManager::Instance->SpawnPopup(PopupType::PopupPieceCollection);
    // The effect has its own active flag; clearing it keeps a reopened board from starting with
    // the effect on.
    Show(effect, false);
    gameObject()->SetActive(false);
}

// Leaves count and the chapter record untouched, so closing this way pays nothing and does not
// change whether payment is due.
void PuzzleManager::ExitDialog() {
    if (MenuManager::Instance) MenuManager::Instance->isEffectDone = false;
    gameObject()->SetActive(false);
}

}  // namespace game
