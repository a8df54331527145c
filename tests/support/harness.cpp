/*
 * Drives the game from a test, one fixed frame at a time. Construction hands the in-memory stores,
 * clock, device and audio to a runtime and publishes the fake services to the game; a boot call
 * then loads the splash. Pointer and run calls all advance through Step, which passes the current
 * pointer_ to the runtime, so a press stays held over later frames until a call releases it.
 */
#include "tests/support/harness.h"

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/boot.h"
#include "game/core/splash_scene.h"
#include "game/scenes.h"

namespace testsupport {

Harness::Harness(const HarnessOptions& options) : clock(options.start), fakes(MakeFakeServices()) {
    // Reset at both ends of a harness's life, since statics outlast the object and would carry
    // over into the next test in the process.
    game::ResetStatics();
    device.SetNetworkReachable(options.networkReachable);
    // The consent flow pauses the game for a frame or more at boot; the flows that are not about
    // consent run without it (a test of consent sets this back).
    fakes.consent->initializeAnswers = options.consentFlow;
    engine::Platform platform;
    platform.settings = &settings;
    platform.nativePrefs = &nativePrefs;
    platform.clock = &clock;
    platform.device = &device;
    platform.audio = &audio;
    platform.screenWidth = options.screenWidth;
    platform.screenHeight = options.screenHeight;
    runtime_ = std::make_unique<engine::Runtime>(platform);
    game::SetGameServices(&fakes.services);
}

Harness::~Harness() {
    // The runtime goes first, while the services and the platform objects it was given pointers to
    // still exist.
    runtime_.reset();
    game::SetGameServices(nullptr);
    game::ResetStatics();
}

bool Harness::BootSplash() {
    error_.clear();
    return game::Boot(*runtime_, fakes.services, &error_);
}

bool Harness::Boot() {
    if (!BootSplash()) return false;
    const bool handedOver = RunUntil(
        [this] { return runtime_->activeScene() != game::kSceneSplash; }, game::kSplashSeconds + 1);
    if (!handedOver) error_ = "the splash did not load a playable scene";
    return handedOver;
}

// The clock moves and the services are pumped after the runtime's frame, so that frame still reads
// the time from before the advance.
void Harness::Step() {
    runtime_->Step(kFrame, pointer_);
    clock.Advance(kFrame);
    fakes.services.Pump();
}

void Harness::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Harness::RunFor(double seconds) {
    // Rounded so RunFor(1) is exactly 60 frames.
    RunFrames(int(seconds * 60.0 + 0.5));
}

bool Harness::RunUntil(const std::function<bool()>& pred, double maxSeconds) {
    int frames = int(maxSeconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
        // Tested before each step and once more after the last, so a condition met by the final
        // frame counts. With maxSeconds 0 it is tested once and no frame runs.
        if (pred()) return true;
        Step();
    }
    return pred();
}

void Harness::Press(engine::Vec2 screen) {
    pointer_ = {true, screen};
    Step();
}

void Harness::MoveTo(engine::Vec2 screen) {
    pointer_.position = screen;
    Step();
}

void Harness::Release() {
    pointer_.held = false;
    Step();
}

void Harness::StepWith(const engine::PointerState& pointer) {
    pointer_ = pointer;
    Step();
}

void Harness::Tap(engine::Vec2 screen) {
    Press(screen);
    Release();
}

bool Harness::TapObject(const std::string& path) {
    engine::GameObject* obj = engine::GameObject::FindPath(path);
    if (!obj) return false;
    auto* rect = obj->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    auto corners = rect->GetWorldCorners();
    engine::Vec2 centre{0, 0};
    // The mean of the corners is the centre even when the rectangle is rotated.
    for (auto& c : corners) centre = centre + engine::Vec2{c.x, c.y};
    Tap(centre / float(corners.size()));
    return true;
}

engine::Vec2 Harness::WorldToScreen(engine::Vec2 world) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        engine::EngineAssert(false, "harness: no main camera to convert a world point");
        return world;
    }
    return cam->WorldToScreenPoint(engine::Vec3{world.x, world.y, 0});
}

void Harness::Drag(const std::vector<engine::Vec2>& worldPoints, int framesPerPoint) {
    if (worldPoints.empty()) return;
    Press(WorldToScreen(worldPoints.front()));
    // Converted again on each frame, so the pointer stays on the world point if the camera moves.
    // Three points with framesPerPoint 2 take 1 + 4 + 1 = 6 frames.
    for (size_t i = 1; i < worldPoints.size(); ++i)
        for (int f = 0; f < framesPerPoint; ++f) MoveTo(WorldToScreen(worldPoints[i]));
    Release();
}

}  // namespace testsupport
