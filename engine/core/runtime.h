#pragma once
// The runtime: one per process (or per test). Owns the world, the scenes and the platform
// backends, and runs a frame in the engine's fixed order.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/input/pointer.h"

namespace engine {

class Settings;
class Clock;
class Device;
class AudioBackend;

struct Platform {
    Settings* settings = nullptr;     // the game's store
    Settings* nativePrefs = nullptr;  // the platform's own preferences
    Clock* clock = nullptr;
    Device* device = nullptr;
    AudioBackend* audio = nullptr;
    int screenWidth = 1080;  // pixels
    int screenHeight = 1920;
};

class Runtime {
  public:
    explicit Runtime(const Platform& platform);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // One frame of `unscaledDelta` real seconds with the pointer as given. `render` runs between
    // the tweens and the end of the frame (the front end draws there). The frame ends by saving
    // both stores, so what it wrote reaches the disk together.
    void Step(double unscaledDelta, const PointerState& pointer,
              const std::function<void()>& render = {});
    // Keeps the pointer as it was.
    void Step(double unscaledDelta) { Step(unscaledDelta, pointer_); }

    // Scenes are built by registered functions.
    void RegisterScene(const std::string& name, std::function<void()> build);
    bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }
    // Takes effect at the end of the frame.
    void RequestScene(const std::string& name);
    // Loads at once (boot and tests).
    void LoadSceneNow(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }
    int sceneLoadCount() const { return sceneLoads_; }

    Settings& settings() const;
    Settings& nativePrefs() const;
    const Clock& clock() const;
    Device& device() const;
    AudioBackend* audio() const { return platform_.audio; }
    int screenWidth() const { return platform_.screenWidth; }
    int screenHeight() const { return platform_.screenHeight; }
    void SetScreenSize(int w, int h);
    const PointerState& pointer() const { return pointer_; }

    World& world() { return world_; }

  private:
    Platform platform_;
    World world_;
    std::map<std::string, std::function<void()>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    PointerState pointer_;
    int sceneLoads_ = 0;
};

// Scene loading in the game's terms.
class SceneManager {
  public:
    static void LoadScene(const std::string& name) { Runtime::Current().RequestScene(name); }
    static const std::string& ActiveSceneName() { return Runtime::Current().activeScene(); }
};

}  // namespace engine
