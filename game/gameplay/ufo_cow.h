#pragma once
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace engine {
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace game {

// The flying saucer of a saucer level. Its countdown starts with the level; at zero the saucer
// flies off and the level is lost. At a character's goal it takes the thrown item aboard and
// beams up the cow.
class UFOCow : public engine::Behaviour {
  public:
    static constexpr float kStartDelay = 2;
    static constexpr float kCowPeriod = 5;
    static constexpr float kFlyOff = 1;
    static constexpr float kBeamUp = 1;
    static constexpr float kCowScale = 0.5f;
    static constexpr int kDieSaucer = 4;

    float time = 12;
    float timeRun = 0;
    engine::Text* txtTime = nullptr;
    int count = 0;
    engine::SkeletonAnimation* ufo = nullptr;
    engine::SkeletonAnimation* cow = nullptr;
    // The special level's introduction, while it runs the countdown waits; none in these levels.
    engine::Behaviour* levelTuts = nullptr;
    engine::Vec3 posMove{4.43f, 5.93f, 0};
    // Where a saucer level's character stands to throw.
    engine::Transform* posStand = nullptr;

    void Awake() override;
    void Update() override;

    void HandleAnim(std::function<void()> callback, float pos);
    void OutOfItem();

  private:
    engine::Routine ActionUFO();
    engine::Routine SoundFx();
};

}  // namespace game
