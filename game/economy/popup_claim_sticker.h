#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class Image;
}

namespace game {

// Three stickers given for a rewarded advert: the three lowest brushes not yet owned.
class PopupClaimSticker : public engine::Behaviour {
  public:
    static constexpr int kOffered = 3;

    std::vector<int> id;
    engine::Image* icon1 = nullptr;
    engine::Image* icon2 = nullptr;
    engine::Image* icon3 = nullptr;

    void OnEnable() override;
    void Claim();
};

}  // namespace game
