#include "engine/tween/tween.h"
namespace engine {
void TweenSystem::Advance(float, float) {}
void TweenSystem::Clear() {}
}  // namespace engine
