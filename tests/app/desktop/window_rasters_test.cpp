// In a window no frame waits for a raster: a picture comes into view once its raster is made,
// and what is already on screen stays as it is meanwhile. Once the rasters are in, the frame
// must show what a renderer that waited for every raster draws.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>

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
using app::desktop::SpriteCache;
using app::desktop::SpriteTexture;

const std::string kArtDir = std::string(QUILLORY_CONTENT_DIR) + "/art";
constexpr int kWidth = 270, kHeight = 480;

SpriteRenderer* g_tree = nullptr;

void BuildScene() {
    BuildScope scope;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->backgroundColor = Color::FromHex("#BFE8FF");
    auto* bg = GameObject::Create("Background")->AddComponent<SpriteRenderer>();
    bg->sprite = "bg_chapter0";
    bg->size = {5.625f, 10};
    bg->sortingOrder = -10;
    GameObject* rock = GameObject::Create("Rock");
    rock->transform.localPosition = {-1, 1, 0};
    rock->AddComponent<SpriteRenderer>()->sprite = "rock";
    // Over the rock, out of view until a test shows it.
    GameObject* tree = GameObject::Create("Tree");
    tree->transform.localPosition = {-0.8f, 1.1f, 0};
    g_tree = tree->AddComponent<SpriteRenderer>();
    g_tree->sprite = "tree_pine";
    tree->SetActive(false);
}

class WindowRastersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetLogSink([](const std::string&) {});
        std::string error;
        ASSERT_TRUE(rig_.Open(kWidth, kHeight, kArtDir, &error)) << error;
    }
    void TearDown() override {
        runtime_.reset();
        g_tree = nullptr;
        rig_.Close();
        SetLogSink(nullptr);
    }
    void LoadScene() {
        runtime_ = std::make_unique<Runtime>(Platform{});
        runtime_->RegisterScene("Test", BuildScene);
        runtime_->LoadSceneNow("Test");
        ASSERT_TRUE(g_tree);
    }
    // A window's renderer: after its first frame it draws without waiting for rasters.
    std::unique_ptr<FrameRenderer> WindowRenderer() {
        rig_.sprites->SetWaitEachFrame(false);
        auto frames = std::make_unique<FrameRenderer>(rig_.renderer, *rig_.manifest, *rig_.sprites,
                                                      *rig_.texts);
        frames->Draw(Letterbox::Fit(kWidth, kHeight));
        frames->SetWaitForNewSprites(false);
        return frames;
    }
    desktop_test::Picture Shot() {
        desktop_test::Picture shot(
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_RenderReadPixels(rig_.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                             shot->pitch);
        return shot;
    }
    // A window frame, the rasters it asked for then made (the worker done, whatever its pace).
    desktop_test::Picture WindowFrame(FrameRenderer& frames) {
        frames.Draw(Letterbox::Fit(kWidth, kHeight));
        auto shot = Shot();
        rig_.sprites->Settle();
        return shot;
    }
    // What a renderer that waits for every raster draws after `count` frames (offscreen).
    desktop_test::Picture Waited(int count) {
        rig_.sprites->SetWaitEachFrame(true);
        FrameRenderer fresh(rig_.renderer, *rig_.manifest, *rig_.sprites, *rig_.texts);
        for (int i = 0; i < count; ++i) fresh.Draw(Letterbox::Fit(kWidth, kHeight));
        auto shot = Shot();
        rig_.sprites->SetWaitEachFrame(false);
        return shot;
    }

    desktop_test::OffscreenRig rig_;
    std::unique_ptr<Runtime> runtime_;
};

int DifferingPixels(const SDL_Surface* a, const SDL_Surface* b) {
    int count = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            count += !desktop_test::Near(desktop_test::PixelAt(a, x, y),
                                         desktop_test::PixelAt(b, x, y), 2.5f / 255);
    return count;
}

TEST_F(WindowRastersTest, APictureComingIntoViewLeavesTheStaticLayerAsItIs) {
    LoadScene();
    auto frames = WindowRenderer();
    for (int i = 0; i < SettleTracker::kSettleFrames + 2; ++i) WindowFrame(*frames);
    ASSERT_EQ(frames->lastStaticItems(), 2);  // the background and the rock
    const int composes = frames->staticComposeCount();

    g_tree->gameObject()->SetActive(true);
    auto first = WindowFrame(*frames);  // the tree's raster is not made yet
    EXPECT_TRUE(frames->Settling()) << "the frame with the tree missing is followed by another";
    auto withTree = WindowFrame(*frames);
    WindowFrame(*frames);
    EXPECT_EQ(frames->staticComposeCount(), composes)
        << "the layer went without nothing of its own: composed again for nothing";
    auto waited = Waited(SpriteCache::kSteadyFrames + 2);
    EXPECT_GT(DifferingPixels(first.get(), waited.get()), 50) << "the tree shows once made";
    EXPECT_EQ(DifferingPixels(withTree.get(), waited.get()), 0);
}

// The cache alone, frame by frame as a window draws: each frame defers missing rasters, and
// the workers are waited for after it so the test does not depend on their pace.
class WindowSpriteCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetLogSink([](const std::string&) {});
        std::string error;
        ASSERT_TRUE(rig_.Open(64, 64, kArtDir, &error)) << error;
        rig_.sprites->SetWaitEachFrame(false);
    }
    void TearDown() override {
        rig_.Close();
        SetLogSink(nullptr);
    }
    // One frame asking for the rock `size` pixels large; whether it had to go without.
    SpriteTexture Frame(SDL_Point size, bool* missing = nullptr, SDL_Color tint = kTint) {
        SpriteCache& cache = *rig_.sprites;
        cache.DeferMissing(true);
        SpriteTexture t = cache.GetSized("rock", float(size.x) / 62, size, tint);
        if (missing) *missing = cache.missing();
        cache.DeferMissing(false);
        cache.Settle();
        cache.EndFrame();
        return t;
    }
    static constexpr SDL_Color kTint{255, 200, 120, 255};
    desktop_test::OffscreenRig rig_;
};

TEST_F(WindowSpriteCacheTest, APictureComingIntoViewIsDrawnAtItsOwnSizeOnceMade) {
    struct Case {
        const char* name;
        bool seenBefore;  // rasterised at another size a while ago
        SDL_Color tint;
        bool standIn;  // drawn from that raster meanwhile (a plain scaled copy)
    };
    const SDL_Color white{255, 255, 255, 255};
    for (const Case& c :
         {Case{"never seen", false, kTint, false}, Case{"seen before, tinted", true, kTint, false},
          Case{"seen before, untinted", true, white, true}}) {
        SCOPED_TRACE(c.name);
        rig_.Close();
        SetUp();
        if (c.seenBefore) {
            ASSERT_TRUE(rig_.sprites->Get("rock", 1.5f).texture);
            for (int i = 0; i < 3; ++i) rig_.sprites->EndFrame();
        }
        bool missing = false;
        SpriteTexture first = Frame({70, 48}, &missing, c.tint);
        EXPECT_EQ(first.texture != nullptr, c.standIn) << "a scaled stand-in in its first frame";
        EXPECT_EQ(missing, !c.standIn) << "the frame says whether it went without";
        SpriteTexture next = Frame({70, 48}, &missing, c.tint);
        ASSERT_TRUE(next.texture);
        EXPECT_FALSE(missing);
        EXPECT_EQ(next.width, 70) << "made at its own size at once, not after some frames";
        EXPECT_EQ(next.height, 48);
        EXPECT_TRUE(next.tinted) << "the tint is in its pixels";
    }
}

TEST_F(WindowSpriteCacheTest, APictureChangingSizeKeepsBeingDrawnMeanwhile) {
    ASSERT_TRUE(rig_.sprites->Get("rock", 0.7f).texture);  // a raster to stand in
    EXPECT_FALSE(Frame({40, 27}).texture);                 // comes into view
    for (int i = 1; i < 8; ++i) {
        SCOPED_TRACE(i);
        bool missing = true;
        SpriteTexture t = Frame({40 + 4 * i, 27 + 3 * i}, &missing);
        EXPECT_TRUE(t.texture) << "a stand-in while it scales";
        EXPECT_FALSE(missing);
    }
}

TEST_F(WindowSpriteCacheTest, EachAskInAFrameGetsTheRasterOfItsOwnSizeAndTint) {
    // A line stamps one picture a dozen times a frame, a character draws several: asked again
    // and again within a frame, each ask gets what it names.
    struct Ask {
        SDL_Point size;
        SDL_Color tint;
    };
    const SDL_Color white{255, 255, 255, 255};
    const Ask asks[] = {{{40, 27}, white}, {{40, 27}, kTint}, {{52, 35}, white}};
    SpriteCache& cache = *rig_.sprites;
    for (int frame = 0; frame < 12; ++frame) {
        cache.DeferMissing(true);
        for (const Ask& a : asks) cache.GetSized("rock", float(a.size.x) / 62, a.size, a.tint);
        cache.DeferMissing(false);
        cache.Settle();
        cache.EndFrame();
    }
    for (int i : {0, 0, 1, 1, 0, 2, 2, 1, 0}) {
        SCOPED_TRACE(i);
        const Ask& a = asks[i];
        SpriteTexture t = cache.GetSized("rock", float(a.size.x) / 62, a.size, a.tint);
        ASSERT_TRUE(t.texture);
        EXPECT_EQ(t.width, a.size.x);
        EXPECT_EQ(t.height, a.size.y);
        SpriteTexture again = cache.GetSized("rock", float(a.size.x) / 62, a.size, a.tint);
        EXPECT_EQ(again.texture, t.texture);
        SpriteTexture other = cache.GetSized("tree_pine", float(a.size.x) / 62, a.size, a.tint);
        EXPECT_NE(other.texture, t.texture) << "another picture of the same size";
    }
    for (int i = 1; i < 3; ++i)
        EXPECT_NE(cache.GetSized("rock", 1, asks[0].size, asks[0].tint).texture,
                  cache.GetSized("rock", 1, asks[i].size, asks[i].tint).texture);
    cache.EndFrame();
}

}  // namespace

TEST(WindowTextTest, ANewPopupsLabelsAreRenderedOverTheFramesAfterThePerFrameBudget) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    desktop_test::OffscreenRig rig;
    std::string error;
    ASSERT_TRUE(rig.Open(64, 64, kArtDir, &error)) << error;
    auto label = [&](const char* text) {
        return rig.texts->Get(text, 40, true, 3, 600, 50, app::desktop::TextAlign::Center).fill;
    };
    for (double budget : {0.0, 1e-9}) {
        SCOPED_TRACE(budget);
        rig.texts->SetRenderBudget(budget);
        const std::string suffix = budget > 0 ? " (window)" : " (offscreen)";
        ASSERT_TRUE(label(("Level Complete!" + suffix).c_str())) << "the first is never put off";
        const bool second = label(("Next" + suffix).c_str()) != nullptr;
        rig.texts->EndFrame();
        if (budget == 0) {
            EXPECT_TRUE(second) << "offscreen every label is drawn the frame it is asked for";
            EXPECT_FALSE(rig.texts->Settling());
            continue;
        }
        EXPECT_FALSE(second) << "past the budget: drawn next frame";
        EXPECT_TRUE(rig.texts->Settling()) << "so that frame is drawn even if nothing moves";
        EXPECT_TRUE(label(("Level Complete!" + suffix).c_str())) << "made once, kept";
        EXPECT_TRUE(label(("Next" + suffix).c_str()));
        rig.texts->EndFrame();
        EXPECT_FALSE(rig.texts->Settling());
    }
    rig.Close();
    TTF_Quit();
}
