#pragma once
// Where a level's play may go: inside the sides and the bottom edge, and below the level title
// that crosses the top of the screen.
#include "engine/math/vec.h"

namespace game {

// The level title's band, laid out on the 1080 × 1920 interface from its top edge.
struct TitleBand {
    static constexpr float kCentreFromTop = 170;  // interface px
    static constexpr float kHeight = 120;         // interface px
    // The band's lower edge in world units: the camera shows 10 units over the 1920 px, centred.
    static constexpr float kBottomY = 5 - (kCentreFromTop + kHeight / 2) * 10 / 1920;
};

struct PlayArea {
    // How far above its feet a character is drawn: the head's top, and the hop of a win.
    static constexpr float kCharacterReach = 1.1f;
    static constexpr float kMinX = -2.5f, kMaxX = 2.5f;
    static constexpr float kMinY = -4.3f;
    // The highest feet (and anything placed) may go, so nothing is drawn over the title.
    static constexpr float kMaxY = 2.7f;
    static_assert(kMaxY + kCharacterReach <= TitleBand::kBottomY, "play reaches the title");

    static constexpr bool Contains(engine::Vec2 p) {
        return p.x >= kMinX && p.x <= kMaxX && p.y >= kMinY && p.y <= kMaxY;
    }
};

}  // namespace game
