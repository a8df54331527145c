// The static layer must never change the picture: after a settled sprite changes, the frame
// shows exactly what a renderer with no layer history draws for the same world.
#include "app/desktop/static_layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "app/desktop/frame_renderer.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "tests/app/desktop/offscreen_rig.h"
#include "tests/app/desktop/pixels.h"

namespace {

using namespace engine;
using app::desktop::FrameRenderer;
using app::desktop::Letterbox;
using app::desktop::SettleTracker;

const std::string kArtDir = std::string(QUILLORY_CONTENT_DIR) + "/art";
constexpr int kWidth = 270, kHeight = 480;

// Points into the loaded scene, which owns the sprite. BuildScene sets it, and it dangles once the
// runtime is gone, so TearDown clears it.
SpriteRenderer* g_rock = nullptr;

void BuildScene() {
    BuildScope scope;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->backgroundColor = Color::FromHex("#BFE8FF");
    auto* bg = GameObject::Create("Background")->AddComponent<SpriteRenderer>();
    bg->sprite = "bg_chapter0";
    // The same 9:16 shape as the 270 × 480 target: 5.625 / 10 = 270 / 480 = 0.5625.
    bg->size = {5.625f, 10};
    bg->sortingOrder = -10;
    GameObject* rock = GameObject::Create("Rock");
    rock->transform.localPosition = {-1, 1, 0};
    g_rock = rock->AddComponent<SpriteRenderer>();
    g_rock->sprite = "rock";
}

class StaticLayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetLogSink([](const std::string&) {});
        std::string error;
        ASSERT_TRUE(rig_.Open(kWidth, kHeight, kArtDir, &error)) << error;
        runtime_ = std::make_unique<Runtime>(Platform{});
        runtime_->RegisterScene("Test", BuildScene);
        runtime_->LoadSceneNow("Test");
        // The scene has to be built before LoadSceneNow returns. TearDown nulls the pointer, so
        // one left by an earlier test can't satisfy this check.
        ASSERT_TRUE(g_rock);
    }
    void TearDown() override {
        // The scene goes before the rig closes, and the log sink is restored last so that whatever
        // is logged on the way down stays quiet.
        runtime_.reset();
        g_rock = nullptr;
        rig_.Close();
        SetLogSink(nullptr);
    }

    // Each renderer starts with its own empty layer history but borrows the rig's SDL renderer,
    // manifest, sprites and texts, so it must be destroyed before TearDown closes the rig.
    std::unique_ptr<FrameRenderer> MakeRenderer() {
        return std::make_unique<FrameRenderer>(rig_.renderer, *rig_.manifest, *rig_.sprites,
                                               *rig_.texts);
    }
    // Draws `frames` frames with `frames` and reads the last one back.
    desktop_test::Picture Draw(FrameRenderer& frames, int count = 1) {
        for (int i = 0; i < count; ++i) frames.Draw(Letterbox::Fit(kWidth, kHeight));
        // The pixels are copied out at once because all the frame renderers share one SDL target:
        // the next Fresh() draws over it, while the returned picture keeps its own copy.
        desktop_test::Picture shot(
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_RenderReadPixels(rig_.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                             shot->pitch);
        return shot;
    }
    // What a renderer that has never seen this world draws for it in `count` frames (a sprite
    // held at one size gets a raster of exactly that size after a few).
    desktop_test::Picture Fresh(int count = 1) {
        auto fresh = MakeRenderer();
        return Draw(*fresh, count);
    }

    desktop_test::OffscreenRig rig_;
    std::unique_ptr<Runtime> runtime_;
};

// Walks the size of `a`, so `b` must be at least as large. The tolerance lies between two and
// three steps of an 8-bit channel, which forgives rounding but not a visible change.
int DifferingPixels(const SDL_Surface* a, const SDL_Surface* b) {
    int count = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            count += !desktop_test::Near(desktop_test::PixelAt(a, x, y),
                                         desktop_test::PixelAt(b, x, y), 2.5f / 255);
    return count;
}

TEST_F(StaticLayerTest, ASettledSpriteThatChangesIsDrawnAsItNowIs) {
    struct Case {
        const char* name;
        std::function<void(SpriteRenderer&)> change;
    };
    const Case cases[] = {
        {"moved",
         [](SpriteRenderer& s) {
             s.transform().localPosition = {1.2f, -2, 0};
         }},
        {"scaled",
         [](SpriteRenderer& s) {
             s.transform().localScale = {1.5f, 1.5f, 1};
         }},
        {"tinted", [](SpriteRenderer& s) { s.color = Color::FromHex("#FF4D4D"); }},
        {"flipped", [](SpriteRenderer& s) { s.flipY = true; }},
        {"another picture", [](SpriteRenderer& s) { s.sprite = "tree_pine"; }},
        {"hidden", [](SpriteRenderer& s) { s.gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes whatever the previous case did, since the cases share one rock. A new case that
        // touches another property needs its reset here too.
        g_rock->gameObject()->SetActive(true);
        g_rock->transform().localPosition = {-1, 1, 0};
        g_rock->transform().localScale = {1, 1, 1};
        g_rock->color = Color::White();
        g_rock->flipY = false;
        g_rock->sprite = "rock";
        auto frames = MakeRenderer();
        auto before = Draw(*frames, SettleTracker::kSettleFrames + 2);
        // Background and rock both come from the layer, which holds still once composed.
        ASSERT_EQ(frames->lastStaticItems(), 2);
        // Five more frames of an unchanged world must leave the count alone, which shows the layer
        // is reused and not composed again.
        int composes = frames->staticComposeCount();
        Draw(*frames, 5);
        EXPECT_EQ(frames->staticComposeCount(), composes);
        EXPECT_EQ(DifferingPixels(before.get(), Fresh().get()), 0);

        c.change(*g_rock);
        auto fresh = Fresh();
        // Guards the checks below: if the change barely showed, a stale layer would match the
        // fresh picture as well.
        ASSERT_GT(DifferingPixels(before.get(), fresh.get()), 50) << "the change shows";
        // Exactly one frame is drawn, so a layer that lags even a single frame behind the change
        // fails here.
        EXPECT_EQ(DifferingPixels(Draw(*frames).get(), fresh.get()), 0) << "the frame after";
        auto settled = Draw(*frames, SettleTracker::kSettleFrames + 2);
        // The reference draws the same number of frames, so both pictures have had equal time to
        // reach their exact-size rasters.
        EXPECT_EQ(DifferingPixels(settled.get(), Fresh(SettleTracker::kSettleFrames + 2).get()), 0)
            << "settled again";
    }
}

TEST_F(StaticLayerTest, ASpriteMovingEveryFrameStaysOutOfTheLayer) {
    auto frames = MakeRenderer();
    for (int i = 0; i < 3 * SettleTracker::kSettleFrames; ++i) {
        // A new x each frame, from -2 in steps of 0.05 (frame 10 is at -1.5), so the rock never
        // holds still long enough to settle.
        g_rock->transform().localPosition = {-2 + 0.05f * float(i), 1, 0};
        auto shot = Draw(*frames);
        ASSERT_EQ(DifferingPixels(shot.get(), Fresh().get()), 0) << "frame " << i;
    }
    EXPECT_EQ(frames->lastStaticItems(), 1);  // the background only
    // Composing again for each move would push the count towards the number of frames; the still
    // background alone accounts for very few.
    EXPECT_LE(frames->staticComposeCount(), 2);
}

}  // namespace
