/*
 * Builds the cloud and shade transition and runs its timed sequences as coroutines. Create makes
 * the canvas, the hidden shade and both covers, Awake publishes the instance, and Intro starts the
 * closing sequence on the caller's object. The two cloud sequences share one routine and differ
 * only in the object it activates.
 */
#include "game/core/loading_scene.h"

#include "engine/core/object_ref.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/cloud_cover.h"
#include "game/core/popup_look.h"

namespace game {

void LoadingScene::Awake() {
    Instance = this;
}

void LoadingScene::OnDestroy() {
    // Another transition may already have taken over the pointer when this one is destroyed; the
    // check leaves that one in place.
    if (Instance == this) Instance = nullptr;
}

// Static, with the clouds and callback passed by value, so the suspended sequence never reads the
// transition object. The clouds can be destroyed during a wait or by the callback, hence the fresh
// lookup through the reference before each use.
engine::Routine LoadingScene::Cover(engine::GameObject* clouds, std::function<void()> callback) {
    engine::ObjectRef<engine::GameObject> cover = clouds;
    if (engine::GameObject* c = cover.Get()) c->SetActive(true);
    co_await engine::Wait(kCoverSeconds);
    if (callback) callback();
    co_await engine::Wait(kCoverSeconds);
    if (engine::GameObject* c = cover.Get()) c->SetActive(false);
}

engine::Routine LoadingScene::LoadingIntro(std::function<void()> callback) {
    return Cover(cloudIntro, std::move(callback));
}

engine::Routine LoadingScene::LoadingOutro(std::function<void()> callback) {
    return Cover(cloutOutro, std::move(callback));
}

engine::Routine LoadingScene::ShowLoading(float value, std::function<void()> callback) {
    engine::ObjectRef<engine::CanvasGroup> shade = Shadown;
    if (engine::CanvasGroup* s = shade.Get()) {
        s->gameObject()->SetActive(true);
        engine::Tween::Fade(*s, value, kShadeSeconds);
    }
    // The wait and the callback happen even without a shade, so the caller's next step is not
    // lost. The shade stays active afterwards at the opacity it reached.
    co_await engine::Wait(kShadeSeconds);
    if (callback) callback();
}

void LoadingScene::Intro(engine::Behaviour& caller, std::function<void()> callback) {
    if (!Instance) {
        if (callback) callback();
        return;
    }
    caller.StartRoutine(Instance->LoadingIntro(std::move(callback)));
}

LoadingScene* LoadingScene::Create() {
    engine::BuildScope scope;
    engine::GameObject* canvas = engine::GameObject::Create("LoadingScene");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    canvas->AddComponent<engine::GraphicRaycaster>();

    engine::GameObject* shade = engine::CreateUIObject("Shadown", canvas);
    engine::RectTransform::Of(shade)->StretchToParent();
    auto* image = shade->AddComponent<engine::Image>();
    image->color = engine::Color::FromHex(popuplook::kShadeColor);
    auto* group = shade->AddComponent<engine::CanvasGroup>();
    // ShowLoading fades from the current alpha, so a first call with 0.8 runs from 0 to 0.8.
    group->alpha = 0;
    shade->SetActive(false);

    auto* loading = canvas->AddComponent<LoadingScene>();
    loading->Shadown = group;
    loading->cloudIntro = CloudCover::Build(canvas, "CloudIntro", true)->gameObject();
    loading->cloutOutro = CloudCover::Build(canvas, "CloudOutro", false)->gameObject();
    return loading;
}

}  // namespace game
