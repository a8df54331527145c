#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"
#include "game/core/player_type.h"

namespace engine {
class Image;
}

namespace game {

// A girl skin given: a gift box opens on the skin, free or for a rewarded advert. The opener
// sets claimFree and, for a skin bought with gold, idDefault right after opening it.
class PopupClaimSkin : public engine::Behaviour {
  public:
    static constexpr const char* kCloseLabel = "Tap To Close";

    static inline PopupClaimSkin* Instance = nullptr;

    int id = 0;  // the skin being claimed
    PlayerType player = PlayerType::Girl;
    engine::GameObject* btnClaimFree = nullptr;
    engine::GameObject* btnClaimVideo = nullptr;
    engine::GameObject* btnLoseIt = nullptr;  // carries a text
    // The girl in the skin: a skeleton's state and the picture of the skin's head.
    engine::GameObject* animPlayer = nullptr;
    engine::Image* imgPlayer = nullptr;
    engine::GameObject* animGift = nullptr;
    engine::GameObject* halo = nullptr;  // fades in through its canvas group
    bool claimFree = false;
    int idDefault = 0;  // the skin to show; 0 offers the lowest one not owned

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ButtonClaim();
    // The close control: goes on to the daily reward or the shop when they wait.
    void ExitDialog();
    virtual void ChangeSkin(const std::string& name);

    // The picture of skin `skin`'s head.
    static std::string HeadSprite(int skin);

    static void ResetStatics() { Instance = nullptr; }

  private:
    engine::Routine Reveal();
    engine::Routine ClaimSequence();
    void Claimed();
    bool claiming_ = false;
};

}  // namespace game
