#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
    ENGINE_COMPONENT(Image, Graphic)
  public:
    // None draws the whole sprite; the others draw fillAmount of it (clamped to [0, 1]).
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    // Where the fill starts: Left/Right for Horizontal, Bottom/Top for Vertical, the start
    // direction for Radial360.
    enum class FillOrigin { Left, Right, Bottom, Top };

    std::string sprite;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Sizes the rect to the sprite's size in pixels (reference units). False, and nothing changes,
    // when the sprite's size is unknown (no lookup registered, as headless).
    bool SetNativeSize();

    // The front end knows the sprites' sizes and registers how to look them up.
    static void SetSpriteSizeLookup(std::function<std::optional<Vec2>(const std::string&)> lookup);
    static std::optional<Vec2> SpriteSize(const std::string& sprite);
};

}  // namespace engine
