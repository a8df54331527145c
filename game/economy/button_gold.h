#pragma once
#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace engine {
class Text;
}

namespace game {

// The gold counter: shows the balance, counts credits up and debits down, and carries out every
// debit (Wallet::Debit raises it; the counter subtracts and saves). One per screen that spends
// gold, built from "UI/ButtonGold".
class ButtonGold : public engine::Behaviour {
  public:
    static constexpr float kCountUpLead = 2;
    static constexpr int kSteps = 10;
    static constexpr float kCountDownStepSeconds = 0.02f;
    static constexpr float kIconPulseScale = 1.1f;
    static constexpr int kWinGold = 100;

    // The counter made last: coin effects fly to its icon, the menu runs the win celebration on
    // it.
    static inline ButtonGold* Instance = nullptr;

    engine::Text* txtGold = nullptr;
    engine::GameObject* effect = nullptr;  // shown while gold is added
    engine::GameObject* iconGold = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // dlgUpdateGold: below 0 a debit counted down, else a credit counted up with the effect.
    void UpdateGold(int value);
    // dlgUpdateGoldNoEffect: a credit counted up without the effect.
    void UpdateGoldNoEffect(int value);
    // After a won level: counts the win's gold (and the doubled gold, when watched) up to the
    // balance, with the effect.
    void UpdateGoldWin();

    engine::Routine AddEffect(int amount);
    // The debit: subtracts and saves at once, then counts the figure down.
    engine::Routine MinusEffect(int amount);

    // Counters enabled now; a debit needs one.
    static int EnabledCount();
    static void ResetStatics();

  private:
    // With several counters enabled (a mistake of the screen's set-up) only one subtracts.
    bool CarriesDebits() const;
};

}  // namespace game
