#include "game/gameplay/popup_level_select.h"

#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/loading_scene.h"
#include "game/core/popup_init.h"
#include "game/economy/result_popup_steps.h"
#include "game/levels/level_library.h"

namespace game {

void PopupLevelSelect::SpawnLevel() {
    if (!Parent) return;
    // Gone at the end of the frame; out of the layout at once.
    const std::vector<engine::GameObject*> old = Parent->children();
    for (engine::GameObject* child : old) {
        child->SetActive(false);
        engine::Destroy(child);
    }
    const engine::Prefab entry = engine::Resources::Load(kEntryPath);
    if (!entry) return;
    // Indexed by level number; a level with no file of its own (a gap) is empty.
    const std::vector<std::string> files = LevelFiles(LevelsDir(), LastLevelNumber(nullptr));
    const int reached = DataManager::Instance ? DataManager::Instance->playerData.level : 1;
    for (int level = 1; level <= kEntries; ++level) {
        engine::GameObject* obj = engine::Instantiate(entry, Parent);
        if (!obj) return;
        obj->name = "Level " + std::to_string(level);
        obj->transform.localScale = {1, 1, 1};
        obj->transform.localPosition = {0, 0, 0};
        if (auto* ui = obj->GetComponent<LevelUI>()) {
            ui->list = this;
            const bool made = level <= int(files.size()) && !files[std::size_t(level - 1)].empty();
            ui->SetContent(level, reached, made);
        }
    }
}

void PopupLevelSelect::ButtonClose() {
    if (auto* init = GetComponent<PopupInit>()) init->ExitDialog();
}

void LevelUI::SetContent(int level, int reached, bool made) {
    id = level;
    if (txtLevel) txtLevel->text = std::to_string(id);
    if (!face) return;
    if (!made)
        face->sprite = "button_round_grey";
    else
        face->sprite = id < reached ? "button_round_green" : "button_round";
}

void LevelUI::OnClickLevel() {
    if (list) {
        if (list->isClick) return;
        list->isClick = true;
    }
    // A level past the last one made opens on the note that more are coming, and plays nothing.
    if (DataManager::Instance) DataManager::Instance->LevelCurrent = id;
    LoadingScene::Intro(*this, resultpopup::LoadGameplay);
}

}  // namespace game
