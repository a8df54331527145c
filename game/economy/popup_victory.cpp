/*
 * Shows the win in timed stages and settles its gold when the player leaves by Next. Start sets
 * the banner going and launches Reveal, which after 1 s shows the chapter's art and starts the
 * buttons' entrance. Watching the advert only records the extra gold in extraGranted and shows it;
 * the credit itself happens in ButtonNext. The menu learns the extra sum through DataManager's
 * x2Gold, so it is reset on opening and set again before the payment.
 */
#include "game/economy/popup_victory.h"

#include "engine/core/object_ref.h"
#include "engine/core/runtime.h"
#include "engine/render/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/data_manager.h"
#include "game/core/loading_scene.h"
#include "game/economy/gold_count_up.h"
#include "game/economy/result_popup_steps.h"
#include "game/economy/wallet.h"
#include "game/gameplay/game_manager.h"
#include "game/scenes.h"
#include "game/services/log_event_firebase.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

using resultpopup::LoadGameplay;
using resultpopup::PlayedLevel;
using resultpopup::StoredChapter;

void SetExtraGold(int gold) {
    if (DataManager::Instance) DataManager::Instance->x2Gold = gold;
}

void LogX2Gold(int act, int gold) {
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogRewarWinX2Gold(act, gold);
}

}  // namespace

// LevelCurrent is 0 for the newest level, and a missing DataManager pays nothing.
bool PopupVictory::WinPays() {
    return DataManager::Instance && DataManager::Instance->LevelCurrent == 0;
}

void PopupVictory::Start() {
    RemoteConfigManager::Log("popup_win_open");
    if (!WinPays()) {
        // No gold to show, and none to double: no advert is offered for nothing.
        if (goldRow) goldRow->SetActive(false);
        if (btnVideo) btnVideo->SetActive(false);
        if (replayNote) replayNote->SetActive(true);
    }
    if (animWin) {
        animWin->SetAnimation(0, "start", false);
        engine::ObjectRef<engine::SkeletonAnimation> banner = animWin;
        engine::DelayedCall(gameObject(), kBannerStartSeconds, [banner] {
            if (engine::SkeletonAnimation* b = banner.Get()) b->SetAnimation(0, "idle", true);
        });
    }
    StartRoutine(Reveal());
    SetExtraGold(0);
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogWin();
    LogX2Gold(1, 0);
}

engine::Routine PopupVictory::Reveal() {
    co_await engine::Wait(kRevealSeconds);
    const int chapter = StoredChapter();
    if (engine::GameObject* backdrop = resultpopup::ChapterBackdrop(
            chapter, {animChap12, animChap3, animChap4, animChap5, animChap6}))
        backdrop->SetActive(true);
    StartRoutine(ButtonEntrance());
    const int winner = GameManager::Instance ? GameManager::Instance->playerWin : 0;
    // Each winner has two entries, first chapter then later ones: winner 3 in chapter 2 gives 2 *
    // 2 + 1 = 5, the last of six. A winner outside 1 to 3 shows none.
    if (winner >= 1 && winner <= 3) {
        const std::size_t index = std::size_t(2 * (winner - 1) + (chapter != 0 ? 1 : 0));
        if (index < anim.size() && anim[index]) anim[index]->SetActive(true);
    }
}

engine::Routine PopupVictory::ButtonEntrance() {
    co_await engine::NextFrame();
    if (btnVideo) {
        engine::ObjectRef<engine::GameObject> video = btnVideo;
        engine::Tween::Scale(btnVideo->transform, 1, kEntranceSeconds)
            .SetDelay(kVideoDelay)
            .SetEase(engine::Ease::Spring)
            .OnComplete([video] {
                // The endless pulse starts from the entrance's end, since both tweens drive the
                // same scale.
                if (engine::GameObject* v = video.Get())
                    engine::Tween::Scale(v->transform, kPulseScale, kPulseSeconds)
                        .SetLoops(-1, engine::LoopType::Yoyo);
            });
    }
    // Full size comes about 3.3 s after Start: 1 s before the reveal, 2 s of delay and 0.3 s of
    // spring.
    resultpopup::SpringIn(btnHome, kEntranceSeconds, kHomeDelay);
}

void PopupVictory::ButtonX2Gold() {
    if (!WinPays()) return;
    LogX2Gold(2, 0);
    engine::ObjectRef<PopupVictory> self = this;
    resultpopup::RequestRewardedAd(
        [self] {
            PopupVictory* live = self.Get();
            if (!live) return;  // the scene was left while the advert played
            // Paid with the win on Next, so that the menu's celebration counts what was paid.
            live->extraGranted = kExtraGold;
            live->StartRoutine(live->DoubleGold());
            RemoteConfigManager::Log("reward_x2gold");
            RemoteConfigManager::LogReward(PlayedLevel(), "reward_x2gold");
            LogX2Gold(4, kExtraGold);
        },
        [] { RemoteConfigManager::LogReward(PlayedLevel(), "reward_x2gold_fail"); },
        [] { LogX2Gold(3, 0); });
}

// Only the display: the gold was granted before this routine started, so Next during the 2 s wait
// still pays it.
engine::Routine PopupVictory::DoubleGold() {
    if (btnVideo) btnVideo->SetActive(false);
    if (btnVideoGrey) btnVideoGrey->SetActive(true);
    if (effect) effect->SetActive(true);
    co_await engine::Wait(kDoublingSeconds);
    StartRoutine(CountUpGold({txtGold, iconGold, effect}, kExtraGold));
    if (effect) effect->SetActive(false);
    // The same value ButtonNext sets after a granted advert, so the order of the two does not
    // matter.
    SetExtraGold(kExtraGold);
}

void PopupVictory::ButtonNext() {
    // A second tap while the intro plays would pay the win and advance the level again.
    if (isClick) return;
    isClick = true;
    DataManager* data = DataManager::Instance;
    if (data && WinPays()) {
        DataManager::isWin = true;
        if (GameManager::Instance) GameManager::Instance->NextLevel();
        // The menu's counter counts up 100 + x2Gold: exactly what is paid here, even when Next
        // came before the doubling's count-up set it.
        SetExtraGold(extraGranted);
        // 100 without the advert, 200 with it.
        Wallet::Credit(kWinGold + extraGranted, GoldShown::Later);
    }
    LoadingScene::Intro(*this, [] {
        // Looked up when the callback runs, after NextLevel. A level of 3 loads gameplay, 4 the
        // menu.
        const DataManager* d = DataManager::Instance;
        if (!d || d->playerData.level <= kLastLevelBeforeMenu)
            LoadGameplay();
        else
            LoadMenuScene();
        RemoteConfigManager::Log("popup_win_click_next");
    });
}

void PopupVictory::ButtonReplay() {
    // Replay neither pays nor advances the level; that is left to Next.
    LoadingScene::Intro(*this, LoadGameplay);
}

}  // namespace game
