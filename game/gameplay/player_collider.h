#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "game/core/player_type.h"

namespace engine {
class ParticleSystem;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class AnimationNames;
class AudioManager;
class Player;

// A character's body: the moving child that carries the animation and a small trigger box.
// It decides what the body's contacts mean while the characters walk, and switches the body's
// animation for the character behaviours.
class PlayerCollider : public engine::Behaviour {
  public:
    static constexpr float kBoxSize = 0.23f;
    static constexpr float kAnimationTimeScale = 0.6f;

    engine::SkeletonAnimation* spine = nullptr;
    bool isCollect = false;
    PlayerType goalType = PlayerType::Girl;
    engine::GameObject* item = nullptr;
    engine::GameObject* item1 = nullptr;
    engine::GameObject* item2 = nullptr;
    int numCollect = 0;
    engine::GameObject* canvas = nullptr;
    // The small burst played where the body is hit.
    engine::ParticleSystem* effectHit = nullptr;

    void Awake() override;
    void OnTriggerEnter2D(engine::BoxCollider2D* other) override;

    // Each makes the animation named by the matching field of the body's AnimationNames the
    // current one (kept running when it already is).
    void SetAnimIdle();
    void SetAnimMove();
    void SetAnimMove1();
    void SetAnimWin();
    void SetAnimLose();
    void SetAnimAttack();
    void SetOffItem();
    void CheckTypeItem(engine::BoxCollider2D* collision);

  private:
    void SetAnim(std::string AnimationNames::*name, bool loop);
    // The character this body belongs to.
    Player* Owner() const;
    bool PicksUp(const engine::GameObject* pickUp) const;
    // The hit's burst, where the two boxes overlap; once a level, with the first hit.
    void BurstAt(engine::BoxCollider2D* other);
    // A monster that hits a character stands still where it hit.
    static void StopMonster(engine::GameObject* monster);
    // The first hit of the level is heard, logged and counted towards the skip tutorial.
    void CountHit(int typedie, std::string AudioManager::*clip);
};

}  // namespace game
