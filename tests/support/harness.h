#pragma once
// Boots the real game headlessly for tests: in-memory stores, a fixed clock, recorded audio,
// fake outside services and scripted pointer input, stepped in fixed 1/60 s frames.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/manual_clock.h"
#include "engine/settings/memory_settings.h"
#include "tests/support/fakes/fake_services.h"

namespace testsupport {

struct HarnessOptions {
    engine::LocalDateTime start{2026, 12, 22, 9, 0, 0};
    bool networkReachable = true;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Whether the consent service answers its start, so that the consent flow runs at boot.
    bool consentFlow = false;
};

class Harness {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit Harness(const HarnessOptions& options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // game::Boot on this runtime, then the splash played out: returns in the frame in which the
    // splash's first playable scene was built (its behaviours awake, none started yet), as a
    // launch reaches it. False (and the message in error()) when content is unusable or the
    // splash never handed over.
    bool Boot();
    // game::Boot alone: the splash scene just built, not a frame run.
    bool BootSplash();
    const std::string& error() const { return error_; }

    void RunFrames(int frames);
    void RunFor(double seconds);
    // Steps until pred holds or maxSeconds of game time pass; true when it held.
    bool RunUntil(const std::function<bool()>& pred, double maxSeconds);

    // Pointer in screen pixels (origin bottom-left). Each call steps one frame.
    void Press(engine::Vec2 screen);
    void MoveTo(engine::Vec2 screen);
    void Release();
    void Tap(engine::Vec2 screen);
    // One frame with the pointer as given (a scripted player's frame).
    void StepWith(const engine::PointerState& pointer);
    // Taps the centre of a UI object found by path (GameObject::FindPath); false when absent.
    bool TapObject(const std::string& path);
    // A stroke through world points: press on the first, one frame per point, release on the last.
    void Drag(const std::vector<engine::Vec2>& worldPoints, int framesPerPoint = 1);
    engine::Vec2 WorldToScreen(engine::Vec2 world) const;

    engine::Runtime& runtime() { return *runtime_; }

    engine::MemorySettings settings;
    engine::MemorySettings nativePrefs;
    engine::ManualClock clock;
    engine::Device device;
    engine::HeadlessAudio audio;
    FakeServices fakes;

  private:
    void Step();
    std::unique_ptr<engine::Runtime> runtime_;
    engine::PointerState pointer_;
    std::string error_;
};

}  // namespace testsupport
