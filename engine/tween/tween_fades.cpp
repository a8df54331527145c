// Opacity and fill tweens: each writes one float field of its component.
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

// The tween writes only the alpha channel, so other code may change red, green and blue while the
// fade runs.
Tween Tween::Fade(SpriteRenderer& renderer, float toAlpha, float duration) {
    return Field(renderer, &renderer.color.a, toAlpha, duration);
}

Tween Tween::Fade(Image& image, float toAlpha, float duration) {
    return Field(image, &image.color.a, toAlpha, duration);
}

Tween Tween::Fade(Text& text, float toAlpha, float duration) {
    return Field(text, &text.color.a, toAlpha, duration);
}

// Leaves each graphic's own colour alone; the canvas pass multiplies this alpha into everything
// below the group.
Tween Tween::Fade(CanvasGroup& group, float toAlpha, float duration) {
    return Field(group, &group.alpha, toAlpha, duration);
}

// Nothing is clamped here: from 0 to 1 with Ease::Spring, the value peaks near 1.12 before resting
// on 1.
Tween Tween::FillAmount(Image& image, float to, float duration) {
    return Field(image, &image.fillAmount, to, duration);
}

}  // namespace engine
