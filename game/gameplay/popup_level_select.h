#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class ScrollRect;
class Text;
class Image;
}  // namespace engine

namespace game {

// The level list: one entry for each of the first 50 levels, whatever level the player has
// reached; picking one plays it again without touching the progress.
class PopupLevelSelect : public engine::Behaviour {
  public:
    static constexpr int kEntries = 50;
    static constexpr const char* kEntryPath = "Levels/LevelUI";

    engine::GameObject* Parent = nullptr;  // receives the entries
    engine::GameObject* ListContent = nullptr;
    engine::ScrollRect* scroll = nullptr;
    int levelSpecial = 0;
    bool isClick = false;  // an entry has been picked in this opening

    void OnEnable() override { isClick = false; }
    void Start() override { SpawnLevel(); }
    void SpawnLevel();
    void ButtonClose();
};

// One entry of the level list.
class LevelUI : public engine::Behaviour {
  public:
    engine::Text* txtLevel = nullptr;
    engine::Image* face = nullptr;  // the entry's button
    int id = 0;
    PopupLevelSelect* list = nullptr;

    // Labels the entry with `level` and colours it: won, still to win, or not made yet (no file
    // of its own).
    void SetContent(int level, int reached, bool made);
    void OnClickLevel();
};

}  // namespace game
