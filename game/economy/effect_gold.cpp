#include "game/economy/effect_gold.h"

namespace game {

void EffectGold::OnEnable() {
    // One loop per enable (the first enable comes before the start): a second loop would show
    // two effects at once. The list starts again from its first entry.
    for (engine::GameObject* e : listEffects)
        if (e) e->SetActive(false);
    if (!listEffects.empty()) StartRoutine(Glitter());
}

engine::Routine EffectGold::Glitter() {
    for (std::size_t i = 0;; i = (i + 1) % listEffects.size()) {
        engine::GameObject* e = listEffects[i];
        if (e) e->SetActive(true);
        co_await engine::Wait(kShowSeconds);
        if (e) e->SetActive(false);
    }
}

}  // namespace game
