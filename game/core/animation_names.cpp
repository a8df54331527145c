#include "game/core/animation_names.h"

#include "engine/render/skeleton_animation.h"
#include "game/core/data_manager.h"

namespace game {

std::string AnimationNames::GirlSkinName(int n) {
    // The skeleton's first two skins were named with a space.
    return (n == 0 || n == 1 ? "skin 0" : "skin0") + std::to_string(n);
}

void AnimationNames::Start() {
    if (playerType != PlayerType::Girl) return;
    if (!DataManager::Instance) return;
    ChangeSkin(GirlSkinName(DataManager::Instance->playerData.girlCur));
}

engine::SkeletonAnimation* AnimationNames::Skeleton() {
    if (skeleton) return skeleton;
    if (auto* own = GetComponent<engine::SkeletonAnimation>()) return own;
    return gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
}

void AnimationNames::ChangeSkin(const std::string& name) {
    engine::SkeletonAnimation* s = Skeleton();
    if (!s) return;
    // SetSkin logs and keeps the current skin when the skeleton has no such skin.
    if (!s->SetSkin(name)) return;
    s->SetSlotsToSetupPose();
    s->Advance(0);
}

}  // namespace game
