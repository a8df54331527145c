#pragma once
#include "engine/core/object_ref.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace app {

// The end of a run after a number of won levels (--levels): a level counts once its victory
// popup's Next has been pressed; the run ends when the scene that Next leads to is loaded, so
// the progress and the gold of that level are saved and its last events logged.
class LevelLimit {
  public:
    explicit LevelLimit(int levels) : levels_(levels) {}

    // Looked at after every frame; true once the run should end.
    bool Reached(const engine::Runtime& runtime);
    int wonLevels() const { return won_; }

  private:
    int levels_;
    int won_ = 0;
    engine::ObjectRef<engine::GameObject> counted_;  // the victory popup last counted
    int loadsAtLast_ = -1;
};

}  // namespace app
