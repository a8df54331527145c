#pragma once

namespace engine {

// Frame timing. deltaTime is scaled by timeScale; unscaledDeltaTime is not.
class Time {
public:
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float timeScale = 1;
    static inline double time = 0;          // scaled seconds since boot
    static inline double unscaledTime = 0;  // real seconds since boot
    static inline int frameCount = 0;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        timeScale = 1;
        time = unscaledTime = 0;
        frameCount = 0;
    }
};

class Application {
public:
    static inline int targetFrameRate = -1;
};

}  // namespace engine
