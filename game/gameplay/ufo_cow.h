#pragma once
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"
#include "engine/routine/routine.h"

namespace engine {
class SkeletonAnimation;
class Text;
class Transform;
}  // namespace engine

namespace game {

class LevelSpecial;

// The flying saucer over a saucer level: it counts down from the level's start and, at zero,
// flies off with the level lost; in the chapter's goal sequence it takes the thrown item aboard
// and beams the cow up.
class UFOCow : public engine::Behaviour {
  public:
    static constexpr float kArriveWait = 2;
    static constexpr float kCowSoundPeriod = 5;
    static constexpr float kFlyOffSeconds = 1;
    static constexpr float kBeamSeconds = 1;
    static constexpr float kBeamedCowScale = 0.5f;
    static constexpr int kDieSaucer = 4;

    float time = 12;  // seconds left
    float timeRun = 0;
    engine::Text* txtTime = nullptr;
    int count = 0;
    engine::SkeletonAnimation* ufo = nullptr;
    engine::SkeletonAnimation* cow = nullptr;
    // The special level's introduction, when the level has one: the count waits while it runs.
    LevelSpecial* levelTuts = nullptr;
    engine::Vec3 posMove{4.43f, 5.93f, 0};
    // Where a saucer level's character stands to throw.
    engine::Transform* posStand = nullptr;

    void Awake() override;
    void Update() override;

    void OutOfItem();
    // The cow is beamed up to the saucer; `callback` runs once it is aboard. `pos` is unused.
    void HandleAnim(std::function<void()> callback, float pos);

  private:
    engine::Routine ActionUFO();
    engine::Routine SoundFx();
};

}  // namespace game
