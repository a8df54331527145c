/*
 * Plays the claim looks of a card through the object pointers in its ItemDaily, skipping coin,
 * button and animation parts that are not there, and switches claim buttons between usable and
 * not.
 */
#include "game/economy/reward_item.h"

#include "engine/render/particle_system.h"
#include "engine/render/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/show.h"
#include "game/economy/button_gold.h"

namespace game::rewarditem {

namespace {

// The particle system sits on the effect's first child, not on the effect itself, so another child
// must not be put before it.
engine::ParticleSystem* Coins(const ItemDaily& item) {
    if (!item.coinEffect || item.coinEffect->children().empty()) return nullptr;
    return item.coinEffect->children().front()->GetComponent<engine::ParticleSystem>();
}

}  // namespace

void AimCoins(const ItemDaily& item) {
    engine::ParticleSystem* coins = Coins(item);
    // Without a gold counter or its icon the particles keep the target they had.
    if (coins && ButtonGold::Instance && ButtonGold::Instance->iconGold)
        coins->target = ButtonGold::Instance->iconGold;
}

void BurstCoins(const ItemDaily& item) {
    // The card template leaves the effect inactive and its particles not playing on awake, so it
    // is shown first, then aimed, then played.
    Show(item.coinEffect, true);
    AimCoins(item);
    if (engine::ParticleSystem* coins = Coins(item)) coins->Play();
}

// Taps are switched even when the button has no Image; only the sprite change is skipped then.
void SetUsable(engine::Button* button, bool usable) {
    if (!button) return;
    button->interactable = usable;
    if (auto* image = button->gameObject()->GetComponent<engine::Image>())
        image->sprite = usable ? "button_green" : "button_grey";
}

// The object is activated first because the card template builds it inactive; "pass" then runs
// once on track 0, without looping.
void PlayPass(const ItemDaily& item) {
    if (!item.anim) return;
    item.anim->SetActive(true);
    if (auto* skeleton = item.anim->GetComponent<engine::SkeletonAnimation>())
        skeleton->SetAnimation(0, "pass", false);
}

}  // namespace game::rewarditem
