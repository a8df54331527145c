#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The shop: 100 gold for free once every 24 hours.
class PopupShop : public engine::Behaviour {
  public:
    static constexpr const char* kClaimLabel = "Claim";

    static inline PopupShop* Instance = nullptr;

    engine::Text* txtGoldFree = nullptr;  // the free-gold button's label
    engine::Button* btnClaim = nullptr;
    // The free-gold control as a whole, lifted by the menu tutorial's hint.
    engine::GameObject* btnGoldFree = nullptr;
    bool notClaim = false;  // a claim was just made

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void FreeGoldClick();
    void ExitDialog();
    void Refresh();

    static void ResetStatics() { Instance = nullptr; }
};

}  // namespace game
