// Draws a small scene of every kind of render component offscreen, through the real front end,
// and reads the picture back.
#include "app/desktop/frame_renderer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/desktop/art_manifest.h"
#include "app/desktop/desktop_loop.h"
#include "app/desktop/sprite_cache.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/app/desktop/pixels.h"
#include "tests/engine/settings/temp_folder.h"

namespace {

using namespace engine;
using desktop_test::ShareNear;

const std::string kArtDir = std::string(QUILLORY_CONTENT_DIR) + "/art";
const Color kDanger = Color::FromHex("#FF4D4D");
const Color kPanel = Color::FromHex("#FFF7E8");
const Color kOutline = Color::FromHex("#2E2A3B");
const Color kGirl = Color::FromHex("#FF6F91");
const Color kSky = Color::FromHex("#BFE8FF");

GameObject* Sprite(const std::string& name, Vec3 at, int order = 0) {
    GameObject* g = GameObject::Create(name);
    g->transform.localPosition = at;
    g->AddComponent<SpriteRenderer>()->sprite = name;
    g->GetComponent<SpriteRenderer>()->sortingOrder = order;
    return g;
}

RectTransform* UiRect(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject* g = CreateUIObject(name, parent);
    RectTransform* rt = g->GetComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(at);
    return rt;
}

// A level-like scene: background, goal, a Girl walking, a red path, a road, sparkles, and a
// panel with a title and a green button on a canvas.
void BuildScene(float canvasAlpha) {
    BuildScope scope;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = kSky;
    Sprite("bg_chapter0", {0, 0, 0}, -10)->GetComponent<SpriteRenderer>()->size = {5.625f, 10};
    Sprite("goal_girl", {-1.5f, 2, 0});
    GameObject* road = Sprite("road_tile", {0, -3, 0});
    road->GetComponent<SpriteRenderer>()->size = {4.5f, 1};

    GameObject* girl = GameObject::Create("Girl");
    girl->transform.localPosition = {1.5f, 1.5f, 0};
    girl->transform.localScale = {1.4f, 1.4f, 1};
    auto* skeleton = girl->AddComponent<SkeletonAnimation>();
    skeleton->skeletonName = "girl";
    skeleton->startingAnimation = "walk";
    skeleton->startingLoop = true;

    auto* line = GameObject::Create("Path")->AddComponent<LineRenderer>();
    line->points = {{-2, -1, 0}, {0, -1, 0}, {2, -1, 0}, {2, -2, 0}};
    line->startWidth = line->endWidth = 0.2f;
    line->startColor = line->endColor = kDanger;

    auto* sparkles = GameObject::Create("Sparkles")->AddComponent<ParticleSystem>();
    sparkles->transform().localPosition = {-1.5f, -2.2f, 0};
    sparkles->sprite = "effect_sparkle";
    sparkles->burstCount = 6;
    sparkles->startSpeed = 0.5f;
    sparkles->startSize = 0.3f;
    sparkles->startLifetime = 5;

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 5;
    canvas->AddComponent<CanvasGroup>()->alpha = canvasAlpha;
    RectTransform* panel = UiRect("Panel", canvas, {0, -600}, {600, 300});
    panel->gameObject()->AddComponent<Image>()->sprite = "panel";
    RectTransform* title = UiRect("Title", panel->gameObject(), {0, 60}, {500, 100});
    auto* text = title->gameObject()->AddComponent<Text>();
    text->text = "Level 1";
    text->fontSize = 72;
    text->bold = true;
    text->color = kOutline;
    RectTransform* button = UiRect("Button", canvas, {0, -850}, {400, 150});
    button->gameObject()->AddComponent<Image>()->sprite = "button_green";
}

class FrameRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetLogSink([](const std::string&) {});
    }
    void TearDown() override { SetLogSink(nullptr); }

    // Runs the scene for a few frames offscreen in a window of the given size and returns the
    // screenshot of the last one.
    desktop_test::Picture Shoot(int width, int height, float canvasAlpha = 1) {
        app::desktop::DesktopSettings settings;
        settings.offscreen = true;
        settings.windowWidth = width;
        settings.windowHeight = height;
        settings.runSeconds = 0.1;
        settings.screenshotFile = folder.File("shot.png");
        settings.dataDir = folder.Path();
        settings.artDir = kArtDir;
        std::string error;
        auto front = app::desktop::DesktopFrontEnd::Open(settings, &error);
        EXPECT_TRUE(front) << error;
        if (!front) return nullptr;
        Platform platform;
        platform.audio = front->audio();
        std::ostringstream err;
        {
            Runtime runtime{platform};
            runtime.RegisterScene("Test", [canvasAlpha] { BuildScene(canvasAlpha); });
            runtime.LoadSceneNow("Test");
            sdk::Services services;
            EXPECT_EQ(front->Run(runtime, services, nullptr, nullptr, err), 0) << err.str();
        }
        desktop_test::KeepForLooking(
            settings.screenshotFile,
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        return desktop_test::LoadPicture(settings.screenshotFile);
    }

    quillory_test::TempFolder folder;
};

TEST_F(FrameRendererTest, EveryKindOfComponentShowsWhereTheSceneHasIt) {
    auto shot = Shoot(540, 960);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->w, 540);
    ASSERT_EQ(shot->h, 960);
    // The path: 0.2 units of red across the middle at y = -1 (1152 px down the 1920).
    EXPECT_GT(ShareNear(shot.get(), 0.3f, 0.598f, 0.45f, 0.602f, kDanger), 0.9f);
    // The panel's face, below its title, and the title's dark letters on it.
    EXPECT_GT(ShareNear(shot.get(), 0.3f, 0.85f, 0.7f, 0.87f, kPanel), 0.9f);
    float title = ShareNear(shot.get(), 0.35f, 0.765f, 0.65f, 0.80f, kOutline, 0.15f);
    EXPECT_GT(title, 0.08f);
    EXPECT_LT(title, 0.7f);
    // The Girl's pink dress around her middle (feet at y = 1.5, scaled 1.4).
    EXPECT_GT(ShareNear(shot.get(), 0.74f, 0.30f, 0.81f, 0.38f, kGirl, 0.1f), 0.1f);
    // The green button under the panel.
    EXPECT_GT(ShareNear(shot.get(), 0.35f, 0.93f, 0.65f, 0.96f, Color::FromHex("#36C46A")), 0.5f);
}

TEST_F(FrameRendererTest, AWideWindowLetterboxesWorldAndInterfaceTogether) {
    auto shot = Shoot(800, 960);
    ASSERT_TRUE(shot);
    // 540 px of picture in the middle, 130 px bars each side.
    EXPECT_GT(ShareNear(shot.get(), 0, 0, 0.15f, 1, app::desktop::kBarColor, 0.02f), 0.99f);
    EXPECT_GT(ShareNear(shot.get(), 0.85f, 0, 1, 1, app::desktop::kBarColor, 0.02f), 0.99f);
    // The path and the panel land at the same places of the picture as in a narrow window.
    auto inPicture = [](float x) { return (130 + x * 540) / 800; };
    EXPECT_GT(ShareNear(shot.get(), inPicture(0.3f), 0.598f, inPicture(0.45f), 0.602f, kDanger),
              0.9f);
    EXPECT_GT(ShareNear(shot.get(), inPicture(0.3f), 0.85f, inPicture(0.7f), 0.87f, kPanel), 0.9f);
}

TEST_F(FrameRendererTest, CanvasGroupOpacityFadesTheInterfaceOnly) {
    auto shot = Shoot(540, 960, 0);
    ASSERT_TRUE(shot);
    EXPECT_LT(ShareNear(shot.get(), 0.3f, 0.85f, 0.7f, 0.87f, kPanel), 0.05f);
    EXPECT_GT(ShareNear(shot.get(), 0.3f, 0.598f, 0.45f, 0.602f, kDanger), 0.9f);
}

}  // namespace
