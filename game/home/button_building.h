#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class Text;
}

namespace game {

// The badge on the building tab: how many of the building chapter's remaining builds the gold
// can pay for, cheapest first.
class ButtonBuilding : public engine::Behaviour {
  public:
    static inline ButtonBuilding* Instance = nullptr;

    engine::GameObject* notif = nullptr;
    engine::Text* txtNotif = nullptr;
    std::vector<engine::GameObject*> notifItems;
    int amount = 0;
    std::vector<int> listGoldPrices;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateGold(int value);
    void CheckItemBuild();
    void FindAmountBuild();
    int CheckItemRest();
    bool CheckNotif();

    static void ResetStatics() { Instance = nullptr; }
};

}  // namespace game
