/*
 * Ties the engine's global services to one live Runtime and drives them through each frame. Step
 * sets the time, feeds the input, runs starts, physics, updates, routines and tweens, then draws,
 * resumes end-of-frame routines and carries out destroys. A requested scene waits in pendingScene_
 * until that is done, and the stores are saved last. The constructor sets g_runtime, which must be
 * set before Current is called.
 */
#include "engine/core/runtime.h"

#include "engine/camera/camera.h"
#include "engine/core/layout_version.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics2d.h"
#include "engine/settings/settings.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {
Runtime* g_runtime = nullptr;
}

Runtime::Runtime(const Platform& platform) : platform_(platform) {
    EngineAssert(g_runtime == nullptr, "a second Runtime was made while one exists");
    g_runtime = this;
    Time::Reset();
    Input::Reset();
    LayoutVersion::Bump();  // the screen may differ from the last runtime's
    EventSystem::Reset();
    // A press that misses the interface goes to the trigger box under it.
    EventSystem::SetWorldPicker([](Vec2 screen) -> GameObject* {
        Camera* cam = Camera::main();
        if (!cam) return nullptr;
        BoxCollider2D* box = Physics2D::OverlapPoint(Vec2(cam->ScreenToWorldPoint(screen)));
        return box ? box->gameObject() : nullptr;
    });
}

Runtime::~Runtime() {
    // Objects go first, while g_runtime is still set, so their OnDisable and OnDestroy can still
    // reach Runtime::Current.
    world_.DestroyAll();
    TweenSystem::Clear();
    EventSystem::Reset();
    if (g_runtime == this) g_runtime = nullptr;
    LayoutVersion::Bump();
}

Runtime& Runtime::Current() {
    return *g_runtime;
}
bool Runtime::HasCurrent() {
    return g_runtime != nullptr;
}

Settings& Runtime::settings() const {
    return *platform_.settings;
}
Settings& Runtime::nativePrefs() const {
    return *platform_.nativePrefs;
}
const Clock& Runtime::clock() const {
    return *platform_.clock;
}
Device& Runtime::device() const {
    return *platform_.device;
}

void Runtime::SetScreenSize(int w, int h) {
    // An unchanged size returns early, so repeated calls do not bump the layout version.
    if (platform_.screenWidth == w && platform_.screenHeight == h) return;
    platform_.screenWidth = w;
    platform_.screenHeight = h;
    LayoutVersion::Bump();
}

void Runtime::RegisterScene(const std::string& name, std::function<void()> build) {
    scenes_[name] = std::move(build);
}

void Runtime::RequestScene(const std::string& name) {
    if (!HasScene(name)) {
        EngineAssert(false, "LoadScene of unknown scene '" + name + "'");
        return;
    }
    // Only the name is kept: a second request in the same frame replaces the first.
    pendingScene_ = name;
}

void Runtime::LoadSceneNow(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        EngineAssert(false, "LoadScene of unknown scene '" + name + "'");
        return;
    }
    world_.DestroySceneObjects();
    // Set after the old scene is torn down, so its OnDestroy callbacks still see the old name.
    activeScene_ = name;
    ++sceneLoads_;
    BuildScope scope;
    it->second();
}

void Runtime::Step(double unscaledDelta, const PointerState& pointer,
                   const std::function<void()>& render) {
    Time::unscaledDeltaTime = float(unscaledDelta);
    // Game time follows timeScale: a real 0.02 s at scale 0.5 advances it by 0.01 s.
    Time::deltaTime = float(unscaledDelta * Time::timeScale);
    Time::unscaledTime += unscaledDelta;
    Time::time += double(Time::deltaTime);
    ++Time::frameCount;

    pointer_ = pointer;
    Input::Feed(pointer);
    EventSystem::ProcessPointer();
    world_.RunStarts();
    Physics2D::Step();
    world_.RunUpdates();
    world_.ResumeRoutines();
    TweenSystem::Advance(Time::deltaTime, Time::unscaledDeltaTime);
    if (render) render();
    world_.ResumeEndOfFrame();
    world_.FlushDestroys();
    if (!pendingScene_.empty()) {
        // Taken out before loading, so a scene requested while this one is built stays pending for
        // the next frame.
        std::string next = std::move(pendingScene_);
        pendingScene_.clear();
        LoadSceneNow(next);
    }
    // Everything the frame wrote, the new scene's start included, is saved as one transaction.
    if (platform_.settings) platform_.settings->EndFrame();
    // One store may serve both roles, and this check keeps its frame from being ended twice.
    if (platform_.nativePrefs && platform_.nativePrefs != platform_.settings)
        platform_.nativePrefs->EndFrame();
}

}  // namespace engine
