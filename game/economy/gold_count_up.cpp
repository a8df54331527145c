#include "game/economy/gold_count_up.h"

#include <charconv>
#include <string>

#include "engine/core/object_ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/core/audio_manager.h"

namespace game {

int ReadGoldFigure(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

void AddToGoldFigure(engine::Text* figure, int step) {
    if (figure) figure->text = std::to_string(ReadGoldFigure(figure->text) + step);
}

engine::Routine CountUpGold(GoldCountUp count, int amount) {
    engine::ObjectRef<engine::Text> figure = count.figure;
    engine::ObjectRef<engine::GameObject> icon = count.icon;
    engine::ObjectRef<engine::GameObject> effect = count.effect;

    if (count.leadSeconds > 0)
        co_await engine::Wait(count.leadSeconds);
    else
        co_await engine::NextFrame();
    for (int i = 0; i < GoldCountUp::kSteps; ++i) {
        AddToGoldFigure(figure.Get(), amount / GoldCountUp::kSteps);
        if (AudioManager::Instance) AudioManager::Instance->Play(AudioManager::Instance->Coin);
        co_await engine::Wait(GoldCountUp::kStepSeconds);
    }
    if (amount % GoldCountUp::kSteps != 0)
        AddToGoldFigure(figure.Get(), amount % GoldCountUp::kSteps);
    engine::GameObject* iconObj = icon.Get();
    if (!iconObj) co_return;
    const float rest = count.iconRestScale;
    engine::Tween::Scale(iconObj->transform, count.iconPulseScale, GoldCountUp::kIconSeconds)
        .SetEase(engine::Ease::Shake)
        .OnComplete([icon, effect, rest] {
            if (engine::GameObject* i = icon.Get()) i->transform.localScale = {rest, rest, rest};
            if (engine::GameObject* e = effect.Get()) e->SetActive(false);
        });
}

}  // namespace game
