/*
 * Plays a timed sequence once when its object is first enabled, then hands the menu over to the
 * building tutorial. The routine moves the earth and cloud skeletons between waits and ends in
 * Finish, which stores the first open, handles the gold and starts the tutorial. One flag bars a
 * second start and the other tells callers that the sequence is over.
 */
#include "game/home/world_map_intro.h"

#include "engine/core/runtime.h"
#include "engine/render/skeleton_animation.h"
#include "engine/settings/settings.h"
#include "engine/tween/tween.h"
#include "game/core/player_pref_manager.h"
#include "game/home/menu_gold.h"
#include "game/home/menu_links.h"
#include "game/home/tab_control.h"
#include "game/home/tab_main.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

engine::Settings& Store() {
    return engine::Runtime::Current().settings();
}

}  // namespace

void WorldMapIntro::OnEnable() {
    // Nothing here clears the flag, so turning the object off and on again neither replays the
    // sequence nor gives the gold twice.
    if (started_) return;
    started_ = true;
    StartRoutine(Play());
}

// The waits add up: the zoom starts at 2 s (0.5 + 1.5), the clouds take over at 6 s and Finish
// runs at 7.3 s. They run even when a skeleton is not set, so the timing stays the same.
engine::Routine WorldMapIntro::Play() {
    co_await engine::Wait(0.5);
    if (animEarth) animEarth->SetAnimation(0, "idle2", true);
    co_await engine::Wait(1.5);
    if (animEarth) engine::Tween::Scale(animEarth->transform(), kEarthZoom, 0.7f);
    co_await engine::Wait(4);
    if (animCloud) {
        animCloud->SetAnimation(0, "out tro", false);
        animCloud->sortingOrder = kCloudSorting;
    }
    if (animEarth) animEarth->gameObject()->SetActive(false);
    if (backdrop) backdrop->SetActive(false);
    if (animCloud) {
        animCloud->gameObject()->SetActive(true);
        animCloud->SetAnimation(0, "intro", false);
    }
    co_await engine::Wait(1.3);
    Finish();
}

void WorldMapIntro::Finish() {
    Store().SetInt(PlayerPrefManager::First_Open, 1);
    // Scaled away rather than deactivated, so the object itself stays active.
    transform().localScale = {0, 0, 0};
    done_ = true;
    const bool optionLogic = Store().GetInt(PlayerPrefManager::OptionLogic) == 1;
    if (optionLogic) {
        MenuLinks::Call(MenuLinks::ShowTutItemBuild);
        if (TabControl::Instance) TabControl::Instance->SetTut();
        CreditMenuGold(kStartingGold, false);
    } else {
        CountWinGoldUp();
        MenuLinks::Call(MenuLinks::ShowTutItemBuild);
        if (TabControl::Instance) TabControl::Instance->SetTut();
    }
    MenuLinks::Call(MenuLinks::CheckItemBuild);
    if (RemoteConfigManager::Instance)
        RemoteConfigManager::Instance->LogOptionLogic(optionLogic ? 1 : 0);
    // The tutorial shows the top bar again; without one it stays.
    if (MenuLinks::HasTutorial() && TabMain::Instance && TabMain::Instance->barUI)
        TabMain::Instance->barUI->SetActive(false);
}

}  // namespace game
