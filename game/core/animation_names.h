#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "game/core/player_type.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

// A character's animation names, read by the character behaviours when they switch animation,
// and the Girl's chosen skin put on at start.
class AnimationNames : public engine::Behaviour {
  public:
    std::string Idle;
    std::string Move;
    std::string Move1;
    std::string Attack;
    std::string Lose;
    std::string Win;
    std::string Skin1;
    PlayerType playerType = PlayerType::Girl;
    // The skeleton to dress; when left null, the one on this object (or else below it).
    engine::SkeletonAnimation* skeleton = nullptr;

    void Start() override;

    // Puts the named skin on and shows it this frame. An unknown name keeps the current skin.
    virtual void ChangeSkin(const std::string& name);

    // The skeleton skin name of Girl skin id `n`.
    static std::string GirlSkinName(int n);

  private:
    engine::SkeletonAnimation* Skeleton();
};

}  // namespace game
