#pragma once

namespace engine {

class TweenSystem {
public:
    // Advances every tween and delayed call; those whose owner is gone are dropped first.
    static void Advance(float deltaTime, float unscaledDeltaTime);
    static void Clear();
};

}  // namespace engine
