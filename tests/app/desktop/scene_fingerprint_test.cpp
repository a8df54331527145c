// A frame whose digest is that of the frame on screen is not drawn: every change to what is
// drawn must move the digest, and a digest that stands still must mean the same picture.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/desktop/frame_renderer.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "tests/app/desktop/offscreen_rig.h"

namespace {

using namespace engine;
using app::desktop::FrameRenderer;
using app::desktop::Letterbox;

const std::string kArtDir = std::string(QUILLORY_CONTENT_DIR) + "/art";
// A quarter of the 1080 × 1920 interface on each side, so the default letterbox has scale 0.25 and
// no bars.
constexpr int kWidth = 270, kHeight = 480;

// A game's own kind of image (the digest learns each class once).
class Badge : public Image {};

// The scene's parts, by what a case changes.
struct Scene {
    Camera* camera = nullptr;
    GameObject* group = nullptr;  // a plain parent of the rock
    SpriteRenderer* rock = nullptr;
    LineRenderer* path = nullptr;
    SkeletonAnimation* girl = nullptr;
    ParticleSystem* sparkles = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* fade = nullptr;
    RectTransform* panel = nullptr;
    Image* image = nullptr;
    Text* title = nullptr;
    // Has no viewport until the "scroll view cut" case gives it the panel.
    ScrollRect* scroll = nullptr;
    // Changed by cases of its own, so that a subclass of Image is held to the same rule as Image
    // itself.
    Badge* badge = nullptr;
};
// BuildScene takes no arguments and returns nothing, so it hands its parts to the tests through
// this global. Each load replaces the pointers; one kept from an earlier load must not be used.
Scene g_scene;

// Builds one of each kind of drawn thing, with values that the cases can then change. A new case
// has to set something different from what is set here, or the digest rightly stays where it is.
void BuildScene() {
    BuildScope scope;
    Scene& s = g_scene;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0, 0, -10};
    s.camera = cam->AddComponent<Camera>();
    s.camera->backgroundColor = Color::FromHex("#BFE8FF");
    // The group stays unmoved and draws nothing itself, so moving it later shows in the digest
    // through its child, the rock, or through its own transform.
    s.group = GameObject::Create("Group");
    GameObject* rock = GameObject::Create("Rock", s.group);
    rock->transform.localPosition = {-1, 1, 0};
    s.rock = rock->AddComponent<SpriteRenderer>();
    s.rock->sprite = "rock";
    s.path = GameObject::Create("Path")->AddComponent<LineRenderer>();
    s.path->points = {{-2, -1, 0}, {2, -1, 0}};
    s.path->startWidth = s.path->endWidth = 0.2f;
    GameObject* girl = GameObject::Create("Girl");
    girl->transform.localPosition = {1, -2, 0};
    s.girl = girl->AddComponent<SkeletonAnimation>();
    s.girl->skeletonName = "girl";
    // The looping idle animation is the sway that the second test steps through.
    s.girl->startingAnimation = "idle";
    s.girl->startingLoop = true;
    s.sparkles = GameObject::Create("Sparkles")->AddComponent<ParticleSystem>();
    s.sparkles->sprite = "effect_sparkle";
    // The particles stay off until the "particles" case calls Play, so that starting them is a
    // change.
    s.sparkles->playOnAwake = false;

    GameObject* canvas = GameObject::Create("Canvas");
    s.canvas = canvas->AddComponent<Canvas>();
    s.fade = canvas->AddComponent<CanvasGroup>();
    s.panel = CreateUIObject("Panel", canvas)->GetComponent<RectTransform>();
    s.panel->sizeDelta = {600, 300};
    s.image = s.panel->gameObject()->AddComponent<Image>();
    s.image->sprite = "panel";
    // The title is made a child of this list, so it is what a viewport on the scroll view would
    // cut.
    GameObject* list = CreateUIObject("List", canvas);
    s.scroll = list->AddComponent<ScrollRect>();
    s.title = CreateUIObject("Title", list)->AddComponent<Text>();
    s.title->text = "Level 1";
    s.badge = CreateUIObject("Badge", canvas)->AddComponent<Badge>();
    s.badge->sprite = "star";
}

class SceneFingerprintTest : public ::testing::Test {
  protected:
    // The rig is opened first because the frame renderer is built on its renderer, manifest and
    // caches. The platform is left empty, as the scene needs no settings, clock or audio here. No
    // scene is loaded yet: each test calls Load itself.
    void SetUp() override {
        SetLogSink([](const std::string&) {});
        std::string error;
        ASSERT_TRUE(rig_.Open(kWidth, kHeight, kArtDir, &error)) << error;
        runtime_ = std::make_unique<Runtime>(Platform{});
        runtime_->RegisterScene("Test", BuildScene);
        frames_ = std::make_unique<FrameRenderer>(rig_.renderer, *rig_.manifest, *rig_.sprites,
                                                  *rig_.texts);
    }
    // Goes in the reverse order of use: the frame renderer before the rig whose renderer and
    // caches it was given. The global is cleared so that no pointer into this test's scene reaches
    // the next one.
    void TearDown() override {
        frames_.reset();
        runtime_.reset();
        g_scene = {};
        rig_.Close();
        SetLogSink(nullptr);
    }

    // Builds the scene anew, which drops whatever a case changed and refills g_scene.
    void Load() {
        runtime_->LoadSceneNow("Test");
        ASSERT_TRUE(g_scene.rock);
    }
    // The digest is asked for without drawing anything, so it can be compared before and after a
    // change to the scene alone.
    std::uint64_t Print(const Letterbox& box = Letterbox::Fit(kWidth, kHeight)) {
        return frames_->Fingerprint(box);
    }

    // Returns a copy, so a later draw does not alter it. SDL may hold drawing commands back in a
    // batch, and the flush makes them reach the surface before it is read. Whole rows are taken by
    // pitch: at 4 bytes a pixel, 1080 × 480 = 518,400 bytes.
    std::vector<Uint8> Pixels() {
        SDL_RenderFlush(rig_.renderer);
        const auto* p = static_cast<const Uint8*>(rig_.surface->pixels);
        return {p, p + std::size_t(rig_.surface->pitch) * std::size_t(rig_.surface->h)};
    }

    // Declared first and so destroyed last, after the frame renderer that uses it.
    desktop_test::OffscreenRig rig_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<FrameRenderer> frames_;
};

// A change that left the digest standing would leave an old picture on screen, so anything new
// that affects drawing needs a case here.
TEST_F(SceneFingerprintTest, EveryKindOfDrawnChangeMovesIt) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
    };
    // Steps are kept small or touch one field, so that no part of a value can be left out of the
    // digest. An added empty object has nothing to show, yet must count too: the digest may move
    // without a new picture, but not the other way round.
    const Case cases[] = {
        {"sprite moved", [](Scene& s) { s.rock->transform().localPosition.x += 0.01f; }},
        {"sprite scaled",
         [](Scene& s) {
             s.rock->transform().localScale = {1.1f, 1, 1};
         }},
        {"sprite turned", [](Scene& s) { s.rock->transform().localRotationZ = 5; }},
        {"parent moved", [](Scene& s) { s.group->transform.localPosition.y = 0.5f; }},
        {"sprite tinted", [](Scene& s) { s.rock->color.g = 0.5f; }},
        {"sprite faded", [](Scene& s) { s.rock->color.a = 0.5f; }},
        {"another picture", [](Scene& s) { s.rock->sprite = "tree_pine"; }},
        {"flipped", [](Scene& s) { s.rock->flipX = true; }},
        {"sized",
         [](Scene& s) {
             s.rock->size = {2, 2};
         }},
        {"sorted", [](Scene& s) { s.rock->sortingOrder = 3; }},
        {"renderer off", [](Scene& s) { s.rock->enabled = false; }},
        {"object hidden", [](Scene& s) { s.rock->gameObject()->SetActive(false); }},
        {"object added", [](Scene&) { GameObject::Create("More"); }},
        {"component added", [](Scene& s) { s.group->AddComponent<SpriteRenderer>(); }},
        {"path point moved",
         [](Scene& s) {
             // Index 1 is the right end of the path, lowered from -1 to -1.5 while the number of
             // points stays at two.
             s.path->SetPosition(1, {2, -1.5f, 0});
         }},
        {"path longer",
         [](Scene& s) {
             s.path->points.push_back({2, 2, 0});
         }},
        {"path wider", [](Scene& s) { s.path->endWidth = 0.3f; }},
        {"path coloured", [](Scene& s) { s.path->startColor = Color::Black(); }},
        {"path stickered", [](Scene& s) { s.path->texture = "sticker_00"; }},
        {"character walks", [](Scene& s) { s.girl->SetAnimation(0, "walk", true); }},
        {"character skinned", [](Scene& s) { s.girl->SetSkin("skin 01"); }},
        {"character tinted", [](Scene& s) { s.girl->color.r = 0.5f; }},
        {"character set up", [](Scene& s) { s.girl->SetSlotsToSetupPose(); }},
        {"character sorted", [](Scene& s) { s.girl->sortingOrder = 2; }},
        {"particles", [](Scene& s) { s.sparkles->Play(); }},
        {"camera moved", [](Scene& s) { s.camera->transform().localPosition.x = 0.5f; }},
        {"camera zoomed", [](Scene& s) { s.camera->orthographicSize = 4; }},
        {"sky", [](Scene& s) { s.camera->backgroundColor = Color::White(); }},
        {"canvas faded", [](Scene& s) { s.fade->alpha = 0.5f; }},
        {"canvas sorted", [](Scene& s) { s.canvas->sortingOrder = 4; }},
        {"canvas off", [](Scene& s) { s.canvas->enabled = false; }},
        {"rect resized",
         [](Scene& s) {
             // Only the width differs from the 600 × 300 it was built with.
             s.panel->sizeDelta = {500, 300};
         }},
        {"rect anchored",
         [](Scene& s) {
             s.panel->anchorMin = {0, 0};
         }},
        {"rect moved",
         [](Scene& s) {
             s.panel->SetAnchoredPosition({0, 10});
         }},
        {"image sprite", [](Scene& s) { s.image->sprite = "button_green"; }},
        {"image tinted", [](Scene& s) { s.image->color.b = 0.2f; }},
        {"image filled", [](Scene& s) { s.image->fillAmount = 0.5f; }},
        {"image fill method", [](Scene& s) { s.image->fillMethod = Image::FillMethod::Radial360; }},
        {"image kept square", [](Scene& s) { s.image->preserveAspect = true; }},
        {"image off", [](Scene& s) { s.image->enabled = false; }},
        {"text", [](Scene& s) { s.title->text = "Level 2"; }},
        {"text size", [](Scene& s) { s.title->fontSize = 41; }},
        {"text bold", [](Scene& s) { s.title->bold = true; }},
        {"text aligned", [](Scene& s) { s.title->alignment = TextAlignment::UpperLeft; }},
        {"text outlined", [](Scene& s) { s.title->outlineWidth = 2; }},
        {"text faded", [](Scene& s) { s.title->color.a = 0.5f; }},
        {"scroll view cut", [](Scene& s) { s.scroll->viewport = s.panel; }},
        {"a game's own image", [](Scene& s) { s.badge->sprite = "button_green"; }},
        {"a game's own image filled", [](Scene& s) { s.badge->fillAmount = 0.5f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading for each case keeps changes from adding up, so a move of the digest belongs to
        // this case alone.
        Load();
        const std::uint64_t before = Print();
        // Asking twice must give the same number, even when the first call was the one that met a
        // class such as Badge for the first time.
        EXPECT_EQ(Print(), before) << "a digest of the same scene";
        // The global is passed after the load, so the change reaches the new scene's objects.
        c.change(g_scene);
        EXPECT_NE(Print(), before);
    }
    // The same scene in another window.
    Load();
    // At 330 × 480 the scale is still 0.25, but the picture now starts 30 pixels from the left,
    // and that shift alone must count.
    EXPECT_NE(Print(Letterbox::Fit(kWidth + 60, kHeight)), Print());
}

// Checks the digest in both directions over a swaying character: while it stands still the pixels
// must not change, and when it moves there must be something to draw.
TEST_F(SceneFingerprintTest, AnIdleCharacterMovesItOnlyWhenItsSwayMovesAPixel) {
    Load();
    std::uint64_t shown = Print();
    // Puts on screen the scene that `shown` stands for, so the loop's first frame has a picture to
    // be compared with.
    frames_->Draw(Letterbox::Fit(kWidth, kHeight), true);
    int changes = 0, idle = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // The character is advanced by hand and the runtime is not stepped, so nothing else in the
        // scene moves: 120 frames of 1/60 s make two seconds.
        g_scene.girl->Advance(1.0f / 60);
        const std::uint64_t print = Print();
        // Both parts are read before drawing, since the question is whether this frame could have
        // been left out.
        const bool still = print == shown && !frames_->Settling();
        const std::vector<Uint8> before = Pixels();
        // Drawn even when the frame counts as still, to prove from the pixels that leaving it out
        // would have lost nothing.
        const bool drawn = !frames_->Draw(Letterbox::Fit(kWidth, kHeight)).empty();
        // (The commands may differ, as the still scenery settles into the static layer.)
        EXPECT_TRUE(!still || Pixels() == before) << "frame " << frame;
        if (print != shown) ++changes;
        // Nor does it move for a sway that draws nothing new (a turn of -0 is one of 0).
        if (print != shown && !drawn) ++idle;
        // The next frame is compared with this one, not with the first, so a slow sway counts once
        // for each step.
        shown = print;
    }
    EXPECT_EQ(idle, 0);
    // Two seconds of sway: a pixel's step now and then, not one every frame.
    EXPECT_GT(changes, 4);
    // Fewer than half of the 120 frames may change. The lower bound above matters as much: with a
    // character that never moved, the pixel checks would pass without testing anything.
    EXPECT_LT(changes, 60);
}

}  // namespace
