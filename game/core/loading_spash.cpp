/*
 * Waits, fills the progress bar and then chooses the first scene; without a bar it goes straight
 * from the wait to the choice.
 */
#include "game/core/loading_spash.h"

#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/core/data_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/scenes.h"
#include "game/services/remote_config_manager.h"

namespace game {

void LoadingSpash::Start() {
    StartRoutine(Fill());
}

engine::Routine LoadingSpash::Fill() {
    co_await engine::Wait(kWaitSeconds);
    if (!foreground) {
        LoadFirstScene();
        co_return;
    }
    // Straight on when the bar is full: nothing stands between it and the scene.
    engine::Tween::FillAmount(*foreground, 1, timeFill).OnComplete(LoadFirstScene);
}

void LoadingSpash::LoadFirstScene() {
    DataManager* data = DataManager::Instance;
    // With no DataManager the level counts as 1, so gameplay is loaded directly unless the flag is
    // set.
    const int level = data ? data->playerData.level : 1;
    const bool fetched =
        engine::Runtime::Current().settings().GetInt(PlayerPrefManager::OptionLogic) != 0;
    // Level 3 with the flag at 0 goes to gameplay; level 4, or a non-zero flag at any level, goes
    // to the menu.
    if (level > kLastNewPlayerLevel || fetched) {
        LoadMenuScene();
    } else if (data) {
        data->LoadSceneGamePlay();
    } else {
        engine::SceneManager::LoadScene(kSceneGameplay);
    }
    if (level == 1 && RemoteConfigManager::Instance) RemoteConfigManager::Instance->SetUserLevel(0);
}

}  // namespace game
