#pragma once
// One day of the daily calendar or one step of the reward streak, as its popup's template sets
// it up, and the looks both popups give it.
#include "engine/core/object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

struct ItemDaily {
    int Id = 0;
    int reward1 = 0;  // the gold
    int reward2 = 0;  // above 0 on a day that also gives a skin
    engine::Text* txtReward = nullptr;
    engine::GameObject* line = nullptr;        // the highlight of the one to claim next
    engine::GameObject* lockItem = nullptr;    // closed look
    engine::GameObject* unlockItem = nullptr;  // opened look
    engine::GameObject* anim = nullptr;        // plays "pass" once claimed
    // Its first child's particles fly to the gold counter.
    engine::GameObject* coinEffect = nullptr;
    engine::GameObject* effect = nullptr;
    engine::GameObject* tick = nullptr;
    engine::GameObject* coinday7 = nullptr;
};

namespace rewarditem {

// Points the coin particles at the gold counter's icon.
void AimCoins(const ItemDaily& item);
// Shows the coin effect and bursts its particles.
void BurstCoins(const ItemDaily& item);
// Shows `anim` playing "pass".
void PlayPass(const ItemDaily& item);
// A primary button usable or not: green, or grey and deaf to taps.
void SetUsable(engine::Button* button, bool usable);

}  // namespace rewarditem

}  // namespace game
