#pragma once
#include <string>

#include "engine/core/behaviour.h"

namespace engine {
class Text;
}

namespace game {

// Shown when a purchase finds the balance short: says how much is missing, leads to the shop
// and gives free gold for a rewarded advert.
class PopupOutOfGold : public engine::Behaviour {
  public:
    static constexpr int kRewardGold = 300;
    static constexpr float kCloseSeconds = 2;
    static constexpr int kShopLevel = 8;

    engine::Text* txtGold = nullptr;       // the message
    engine::GameObject* effect = nullptr;  // its first child: coins flying to the gold counter
    engine::GameObject* btnX = nullptr;    // the close button
    // The shop button's two looks: open from level 8, locked before.
    engine::GameObject* btnShop = nullptr;
    engine::GameObject* btnShopLocked = nullptr;

    void OnEnable() override;
    void Start() override;

    // The gold missing; the opener calls it right after opening the popup.
    void SetData(int gold);
    // What a purchase does when Wallet::CanAfford(cost) fails: opens the scene's popup with the
    // gold missing. Null when the scene shows no popups.
    static PopupOutOfGold* Open(int cost);
    static std::string MissingText(int gold);

    void PopupShop();
    void ClaimVideo();
    // The advert's reward: 300 gold flying to the counter, the popup closing 2 s later.
    void RewardDone();
    void SetOnBtnX();
};

}  // namespace game
