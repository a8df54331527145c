#include "game/core/flow_ui.h"

#include "game/core/data_manager.h"

namespace game {

namespace {

int PlayerLevel() {
    return DataManager::Instance ? DataManager::Instance->playerData.level : PlayerData{}.level;
}

}  // namespace

void FlowUI::Awake() {
    scaleX = gameObject()->transform.localScale.x;
    if (PlayerLevel() < level) {
        gameObject()->transform.localScale = {0, 0, 0};
        notShow = true;
    }
    StartRoutine(CheckLevel());
}

engine::Routine FlowUI::CheckLevel() {
    co_await engine::Wait(time);
    // An element still below its level stays hidden for this scene visit.
    if (PlayerLevel() >= level) {
        notShow = false;
        gameObject()->transform.localScale = {scaleX, scaleX, scaleX};
    }
}

}  // namespace game
