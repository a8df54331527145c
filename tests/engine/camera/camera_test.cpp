/*
 * Checks how an orthographic camera maps screen pixels to world points and back, and which camera
 * counts as the main one. The mappings are a table run through one parameterised test; separate
 * tests cover an empty screen and the choice of main camera as cameras are deactivated and
 * destroyed. A Runtime stands before the first object is created, and cameras are reached through
 * their game objects.
 */
#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace {
using namespace engine;

// Screen points count pixels from the bottom left with y upwards, and size is half the visible
// height in world units. The width follows from the screen's shape: 10 * 1080 / 1920 = 5.625.
struct ConversionCase {
    const char* name;
    int width, height;
    Vec3 cameraPosition;
    float size;
    Vec2 screen;
    Vec2 world;
};

class CameraConversionTest : public ::testing::TestWithParam<ConversionCase> {
  protected:
    // Declared before the runtime that takes it, so it is also destroyed after it.
    Platform platform;
    Runtime runtime{platform};
};

TEST_P(CameraConversionTest, ScreenAndWorldPointsMapBothWays) {
    const ConversionCase& c = GetParam();
    runtime.SetScreenSize(c.width, c.height);
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->transform().localPosition = c.cameraPosition;
    camera->orthographicSize = c.size;

    // PortraitQuarter by hand: a pixel is 10 / 1920 units, so x is (270 - 540) * 10 / 1920 =
    // -1.40625 and y is (1440 - 960) * 10 / 1920 = 2.5.
    Vec3 world = camera->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(world.x, c.world.x, 1e-4f);
    EXPECT_NEAR(world.y, c.world.y, 1e-4f);
    EXPECT_EQ(world.z, c.cameraPosition.z);

    Vec2 back = camera->WorldToScreenPoint({c.world.x, c.world.y, 0});
    // The tolerance is in pixels here, hence wider than the one in world units.
    EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    EXPECT_NEAR(camera->WorldUnitsPerPixel(), 2 * c.size / float(c.height), 1e-7f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversionTest,
    ::testing::Values(
        // The reference portrait screen: 10 units tall, 5.625 wide.
        ConversionCase{"PortraitCentre", 1080, 1920, {0, 0, -10}, 5, {540, 960}, {0, 0}},
        ConversionCase{"PortraitBottomLeft", 1080, 1920, {0, 0, -10}, 5, {0, 0}, {-2.8125f, -5}},
        ConversionCase{"PortraitTopRight", 1080, 1920, {0, 0, -10}, 5, {1080, 1920}, {2.8125f, 5}},
        ConversionCase{
            "PortraitQuarter", 1080, 1920, {0, 0, -10}, 5, {270, 1440}, {-1.40625f, 2.5f}},
        ConversionCase{
            "ZoomedAndMovedCamera", 1080, 1920, {0, 2.5f, -10}, 2, {0, 0}, {-1.125f, 0.5f}},
        ConversionCase{"SmallerScreenSameView", 720, 1280, {0, 0, -10}, 5, {720, 0}, {2.8125f, -5}},
        ConversionCase{"SmallerScreenMovedCamera", 720, 1280, {1, 2, -10}, 5, {360, 640}, {1, 2}},
        ConversionCase{
            "WiderScreenSeesMore", 1920, 1080, {0, 0, -10}, 5, {0, 1080}, {-8.888889f, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraScreenTest, EmptyScreenFallsBackToTheReferenceSizeAndAsserts) {
    Platform platform;
    Runtime runtime{platform};
    runtime.SetScreenSize(0, 0);
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    SetLogSink([](const std::string&) {});
    ResetAssertCount();
    // The camera keeps its default size. The expected corner (2.8125, 5) is that of a 1080 by 1920
    // screen at size 5.
    Vec3 corner = camera->ScreenToWorldPoint({1080, 1920});
    SetLogSink(nullptr);
    EXPECT_NEAR(corner.x, 2.8125f, 1e-4f);
    EXPECT_NEAR(corner.y, 5, 1e-4f);
    EXPECT_EQ(AssertCount(), 1);
}

class CameraMainTest : public ::testing::Test {
  protected:
    static Camera* Make(const std::string& name, const std::string& tag) {
        GameObject* g = GameObject::Create(name);
        g->tag = tag;
        return g->AddComponent<Camera>();
    }
    Platform platform;
    Runtime runtime{platform};
};

TEST_F(CameraMainTest, PrefersTheFirstLiveMainCameraElseTheFirstLiveCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = Make("Plain", "Untagged");
    EXPECT_EQ(Camera::main(), plain);
    Camera* main = Make("Main", "MainCamera");
    Make("Second", "MainCamera");
    EXPECT_EQ(Camera::main(), main);

    main->gameObject()->SetActive(false);
    // Plain was created earlier and is live, yet the tag outranks creation order.
    EXPECT_EQ(Camera::main()->gameObject()->name, "Second");
    // Active again, so only the pending destruction can rule it out below.
    main->gameObject()->SetActive(true);
    Destroy(main->gameObject());
    EXPECT_EQ(Camera::main()->gameObject()->name, "Second") << "being destroyed already counts";
    runtime.Step(1.0 / 60);
    EXPECT_EQ(Camera::main()->gameObject()->name, "Second");
}

}  // namespace
