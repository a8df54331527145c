#include "game/core/save_notice.h"

#include "engine/core/object_ref.h"
#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/long_lived_service.h"
#include "game/core/popup_look.h"

namespace game {

namespace {

// Under the top bar, clear of the level's title.
constexpr engine::Vec2 kToastPosition{0, 640};
constexpr engine::Vec2 kToastSize{900, 160};
constexpr int kFontSize = 42;

}  // namespace

void SaveNotice::Awake() {
    KeepFirstInstance(Instance, this);
}

void SaveNotice::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void SaveNotice::Update() {
    if (shown || Instance != this || !toast) return;
    if (!engine::Runtime::Current().settings().SaveFailing()) return;
    shown = true;
    StartRoutine(Show());
}

engine::Routine SaveNotice::Show() {
    engine::ObjectRef<engine::CanvasGroup> group = toast;
    toast->alpha = 0;
    toast->gameObject()->SetActive(true);
    // Real time: the notice shows its full time even while the game is paused.
    engine::Tween::Fade(*toast, 1, kFadeSeconds).SetUnscaled();
    co_await engine::WaitRealtime(kFadeSeconds + kShowSeconds);
    if (engine::CanvasGroup* g = group.Get())
        engine::Tween::Fade(*g, 0, kFadeSeconds).SetUnscaled();
    co_await engine::WaitRealtime(kFadeSeconds);
    if (engine::CanvasGroup* g = group.Get()) g->gameObject()->SetActive(false);
}

SaveNotice* SaveNotice::Create() {
    {
        engine::BuildScope scope;
        engine::GameObject* canvas = engine::GameObject::Create("SaveNotice");
        canvas->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;

        engine::GameObject* toast = PlaceUI(canvas, "Toast", kToastPosition, kToastSize);
        auto* panel = toast->AddComponent<engine::Image>();
        panel->sprite = "panel";
        panel->raycastTarget = false;  // the pointer goes on to the game below
        auto* group = toast->AddComponent<engine::CanvasGroup>();
        group->blocksRaycasts = false;
        AddPanelText(toast, "Message", kMessage, {0, 0}, {kToastSize.x - 60, kToastSize.y - 40},
                     kFontSize);
        toast->SetActive(false);
        canvas->AddComponent<SaveNotice>()->toast = group;
    }
    // A copy made while one lives has destroyed itself; the kept one answers.
    return Instance;
}

}  // namespace game
