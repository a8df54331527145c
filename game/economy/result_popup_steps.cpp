/*
 * Gives the level result popups their common lookups, scene change, advert request and button
 * entrance. Where a manager is absent there is a fallback: the played level is 0, the gameplay
 * scene is loaded directly and an advert counts as failed.
 */
#include "game/economy/result_popup_steps.h"

#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "engine/tween/tween.h"
#include "game/core/data_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/scenes.h"
#include "game/services/ads_manager.h"

namespace game::resultpopup {

int StoredChapter() {
    return engine::Runtime::Current().settings().GetInt(PlayerPrefManager::ChapterUnlock);
}

int PlayedLevel() {
    return GameManager::Instance ? GameManager::Instance->id : 0;
}

void LoadGameplay() {
    if (DataManager::Instance)
        DataManager::Instance->LoadSceneGamePlay();
    else
        engine::SceneManager::LoadScene(kSceneGameplay);
}

engine::GameObject* ChapterBackdrop(int chapter,
                                    const std::array<engine::GameObject*, 5>& byGroup) {
    // Negative numbers also take the first entry. Chapter 2 gives entry 1 and chapter 5 entry 4,
    // the last; 6 and above give null, which callers must test.
    if (chapter < 2) return byGroup[0];
    return chapter <= 5 ? byGroup[std::size_t(chapter - 1)] : nullptr;
}

void RequestRewardedAd(std::function<void()> onComplete, std::function<void()> onFail,
                       std::function<void()> onShow) {
    // Without the service onFail runs inside this call, and onShow and onComplete are dropped.
    if (AdsManager::Instance)
        AdsManager::Instance->ShowRewardedAd(std::move(onComplete), std::move(onFail),
                                             std::move(onShow));
    else if (onFail)
        onFail();
}

void SpringIn(engine::GameObject* obj, float seconds, float delay) {
    if (!obj) return;
    engine::Tween::Scale(obj->transform, 1, seconds).SetDelay(delay).SetEase(engine::Ease::Spring);
}

}  // namespace game::resultpopup
