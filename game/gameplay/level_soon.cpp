#include "game/gameplay/level_soon.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/loading_scene.h"
#include "game/scenes.h"

namespace game {

namespace {

void LoadLastLevel() {
    if (DataManager::Instance)
        DataManager::Instance->LoadSceneGamePlay();
    else
        engine::SceneManager::LoadScene(kSceneGameplay);
}

}  // namespace

bool LevelSoon::GoesHome() {
    return engine::Runtime::Current().HasScene(kSceneMenu);
}

void LevelSoon::Show(int last) {
    lastLevel = last;
    // Without a menu and without a level there is nowhere to go.
    if (!GoesHome() && lastLevel < 1) return;
    if (txtWayOn) txtWayOn->text = GoesHome() ? "Home" : "Level " + std::to_string(lastLevel);
    if (icon) icon->sprite = GoesHome() ? "icon_home" : "icon_replay";
    gameObject()->SetActive(true);
}

void LevelSoon::ButtonWayOn() {
    if (isClick) return;
    isClick = true;
    if (GoesHome()) {
        LoadingScene::Intro(*this, LoadMenuScene);
        return;
    }
    // Played again as a level picked from the list: no progress, no reward.
    if (DataManager::Instance) DataManager::Instance->LevelCurrent = lastLevel;
    LoadingScene::Intro(*this, LoadLastLevel);
}

}  // namespace game
