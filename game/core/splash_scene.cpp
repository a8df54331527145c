/*
 * Builds the opening scene in code: world sprites and animated characters first, then a canvas
 * with the title, the tagline and a loading bar. The bar's fill image is handed to a LoadingSpash
 * component together with the fill time, and that component drives it from then on.
 */
#include "game/core/splash_scene.h"

#include <array>

#include "engine/core/world.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/popup_look.h"
#include "game/core/scene_view.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr const char* kGold = "#FFC93C";
constexpr int kSpotSorting = -99;  // just over the background
constexpr Vec2 kTrackSize{780, 84};
// Centred in the track, this leaves a rim of 12 on every side: (780 - 756) / 2 across and (84 -
// 60) / 2 down.
constexpr Vec2 kFillSize{756, 60};

// The three friends on the grass, cheering.
void AddFriends() {
    struct Friend {
        const char* rig;
        float x;
        float facing;  // the art faces left; -1 turns it to the right
    };
    constexpr std::array<Friend, 3> kFriends{
        {{"girl", -1.55f, -1}, {"bookboy", 0, 1}, {"footballboy", 1.55f, 1}}};
    // Each friend is two separate objects at the same x: a flat blob as the ground spot and the
    // skeleton standing on it.
    for (const Friend& f : kFriends) {
        auto* spot = GameObject::Create(std::string("Spot_") + f.rig)
                         ->AddComponent<engine::SpriteRenderer>();
        spot->sprite = "sand_blob";
        spot->size = {1.3f, 0.55f};
        spot->sortingOrder = kSpotSorting;
        spot->transform().localPosition = {f.x, -1.62f, 0};
        GameObject* obj = GameObject::Create(std::string("Friend_") + f.rig);
        obj->transform.localPosition = {f.x, -1.6f, 0};
        // The sign of facing mirrors the x scale only: the girl gets -1.7 and looks right, towards
        // the middle, while the other two keep 1.7 and look left.
        obj->transform.localScale = {1.7f * f.facing, 1.7f, 1};
        auto* skeleton = obj->AddComponent<engine::SkeletonAnimation>();
        skeleton->skeletonName = f.rig;
        skeleton->startingAnimation = "win";
        skeleton->startingLoop = true;
        skeleton->color = engine::Color::White();
    }
}

// Returns the fill image rather than the bar, since the fill is the part that changes while the
// scene runs.
engine::Image* AddLoadingBar(GameObject* canvas) {
    GameObject* bar = PlaceUI(canvas, "LoadingBar", {0, -640}, kTrackSize);
    auto* track = bar->AddComponent<engine::Image>();
    track->sprite = "loading_bar_track";
    track->raycastTarget = false;
    GameObject* fillObj = PlaceUI(bar, "Foreground", {0, 0}, kFillSize);
    auto* fill = fillObj->AddComponent<engine::Image>();
    fill->sprite = "loading_bar_fill";
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = engine::Image::FillOrigin::Left;
    // Starts empty and grows from the left edge as fillAmount rises towards 1.
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    // A child of the canvas and not of the bar, so its position is measured from the same middle:
    // 95 above the bar's centre.
    AddLightLabel(canvas, "TxtLoading", "Loading...", {0, -545}, {600, 80}, 48);
    return fill;
}

}  // namespace

void BuildSplashScene() {
    AddMainCamera();
    AddViewBackground("bg_chapter0");
    AddFriends();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Centred on the screen, like a popup layer: positions below are from the middle.
    GameObject* screen = engine::CreateUIObject("Screen", canvas);
    // Without the stretch the offsets of the title, tagline and bar would not be measured from the
    // middle of the whole screen.
    screen->GetComponent<engine::RectTransform>()->StretchToParent();

    engine::Text* title = AddLightLabel(screen, "TxtTitle", "Quillory", {0, 600}, {1000, 260}, 190);
    title->outlineWidth = 10;
    title->color = engine::Color::FromHex(kGold);
    AddLightLabel(screen, "TxtTagline", "Draw the way home!", {0, 440}, {900, 100}, 60);

    auto* splash = GameObject::Create("LoadingSpash")->AddComponent<LoadingSpash>();
    // The bar is built under the stretched screen object, the same parent as the labels, so all of
    // them share one origin.
    splash->foreground = AddLoadingBar(screen);
    splash->timeFill = kSplashFillSeconds;
}

}  // namespace game
