/*
 * Resolves a sprite name to its size through one process-wide callback, which SetNativeSize then
 * applies to the rect.
 */
#include "engine/ui/image.h"

#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
std::function<std::optional<Vec2>(const std::string&)>& SizeLookup() {
    static std::function<std::optional<Vec2>(const std::string&)> lookup;
    return lookup;
}
}  // namespace

void Image::SetSpriteSizeLookup(std::function<std::optional<Vec2>(const std::string&)> lookup) {
    SizeLookup() = std::move(lookup);
}

std::optional<Vec2> Image::SpriteSize(const std::string& name) {
    // An empty name never reaches the callback, even when one is registered.
    if (name.empty() || !SizeLookup()) return std::nullopt;
    return SizeLookup()(name);
}

bool Image::SetNativeSize() {
    std::optional<Vec2> size = SpriteSize(sprite);
    // A zero size passes; a negative one is refused before the rect is touched.
    if (!size || size->x < 0 || size->y < 0) return false;
    rectTransform()->SetSize(*size);
    return true;
}

}  // namespace engine
