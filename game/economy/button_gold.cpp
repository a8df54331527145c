#include "game/economy/button_gold.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/delegate_manager.h"
#include "game/economy/gold_count_up.h"
#include "game/economy/wallet.h"

namespace game {

namespace {

std::vector<engine::ObjectRef<ButtonGold>>& Enabled() {
    static std::vector<engine::ObjectRef<ButtonGold>> enabled;
    return enabled;
}

void Show(engine::Text* figure, int value) {
    if (figure) figure->text = std::to_string(value);
}

// |value|, the lowest int standing for the highest.
int Magnitude(int value) {
    if (value >= 0) return value;
    return value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -value;
}

}  // namespace

void ButtonGold::Awake() {
    Instance = this;
}

void ButtonGold::Start() {
    int shown = Wallet::Balance();
    // The win's gold is still to be counted up by the celebration: it starts below the balance
    // by what the win paid, so that the count ends on the balance.
    if (DataManager::isWin && DataManager::Instance)
        shown -= kWinGold + DataManager::Instance->x2Gold;
    Show(txtGold, std::max(shown, 0));
}

void ButtonGold::OnEnable() {
    Enabled().push_back(this);
    DelegateManager::dlgUpdateGold += {this, &ButtonGold::UpdateGold};
    DelegateManager::dlgUpdateGoldNoEffect += {this, &ButtonGold::UpdateGoldNoEffect};
}

void ButtonGold::OnDisable() {
    DelegateManager::dlgUpdateGold -= {this, &ButtonGold::UpdateGold};
    DelegateManager::dlgUpdateGoldNoEffect -= {this, &ButtonGold::UpdateGoldNoEffect};
    auto& enabled = Enabled();
    enabled.erase(std::remove_if(enabled.begin(), enabled.end(),
                                 [this](const engine::ObjectRef<ButtonGold>& b) {
                                     return !b || b.Get() == this;
                                 }),
                  enabled.end());
}

void ButtonGold::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ButtonGold::UpdateGold(int value) {
    if (value < 0) {
        StartRoutine(MinusEffect(Magnitude(value)));
        return;
    }
    if (effect) effect->SetActive(true);
    StartRoutine(AddEffect(value));
}

void ButtonGold::UpdateGoldNoEffect(int value) {
    StartRoutine(AddEffect(Magnitude(value)));
}

void ButtonGold::UpdateGoldWin() {
    if (effect) effect->SetActive(true);
    const int extra = DataManager::Instance ? DataManager::Instance->x2Gold : 0;
    StartRoutine(AddEffect(kWinGold + extra));
}

engine::Routine ButtonGold::AddEffect(int amount) {
    GoldCountUp count{txtGold, iconGold, effect, kIconPulseScale, 1.0f, kCountUpLead};
    return CountUpGold(count, amount);
}

engine::Routine ButtonGold::MinusEffect(int amount) {
    DataManager* data = DataManager::Instance;
    if (data && CarriesDebits()) {
        data->playerData.gold -= float(amount);
        // Kept at 0 from the start, so that a scene left mid-count never saves a debt.
        if (!(data->playerData.gold >= 0)) data->playerData.gold = 0;
        data->SavePlayerData();
    }
    engine::ObjectRef<engine::Text> figure = txtGold;
    co_await engine::NextFrame();
    // Step by step from the figure as it stands, so that a count-up running meanwhile is kept.
    for (int i = 0; i < kSteps; ++i) {
        AddToGoldFigure(figure.Get(), -(amount / kSteps));
        co_await engine::Wait(kCountDownStepSeconds);
    }
    if (amount % kSteps != 0) AddToGoldFigure(figure.Get(), -(amount % kSteps));
    if (figure && ReadGoldFigure(figure->text) <= 0) figure->text = "0";
}

bool ButtonGold::CarriesDebits() const {
    // The counter made last, when it is enabled; else the first one enabled.
    const auto& enabled = Enabled();
    const bool lastEnabled = std::any_of(enabled.begin(), enabled.end(), [](const auto& b) {
        return Instance != nullptr && b.Get() == Instance;
    });
    if (lastEnabled) return this == Instance;
    for (const auto& b : enabled)
        if (b) return b.Get() == this;
    return false;
}

int ButtonGold::EnabledCount() {
    int n = 0;
    for (const auto& b : Enabled())
        if (b) ++n;
    return n;
}

void ButtonGold::ResetStatics() {
    Instance = nullptr;
    Enabled().clear();
}

}  // namespace game
