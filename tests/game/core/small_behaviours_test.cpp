/*
 * Drives a handful of small scene behaviours (FlowUI, AnimationNames, ButtonClick and
 * ColorManager) by building their objects, stepping frames and reading back scale, skin or line
 * state. The shared fixture adds a DataManager first, because the FlowUI and skin tests write the
 * player's level or chosen skin into it before the behaviour takes its first look. Objects whose
 * fields must be set before they start are built inside a BuildScope. Timing checks count frames
 * at 60 to the second, so a wait or swing is pinned to the frame on which it ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/skeleton_animation.h"
#include "game/core/animation_names.h"
#include "game/core/button_click.h"
#include "game/core/color_manager.h"
#include "game/core/data_manager.h"
#include "game/core/flow_ui.h"
#include "tests/game/core/core_fixture.h"

namespace {
using engine::GameObject;
using engine::Vec3;
using game::DataManager;

class SmallBehavioursTest : public coretest::CoreTest {
  protected:
    // The base fixture has to be set up before any object is created; DataManager then exists
    // before a test adds the behaviour that depends on it.
    void SetUp() override {
        CoreTest::SetUp();
        data = GameObject::Create("DataManager")->AddComponent<DataManager>();
    }
    // Compares the axes one by one, so a failure shows which axis is off.
    static void ExpectScale(const GameObject* obj, Vec3 s) {
        EXPECT_FLOAT_EQ(obj->transform.localScale.x, s.x);
        EXPECT_FLOAT_EQ(obj->transform.localScale.y, s.y);
        EXPECT_FLOAT_EQ(obj->transform.localScale.z, s.z);
    }
    DataManager* data = nullptr;
};

// --- FlowUI ------------------------------------------------------------------------------------

struct FlowCase {
    const char* name;
    int playerLevel;
    int elementLevel;
    int levelDuringWait;  // 0: unchanged
    bool hiddenAtFirst;
    bool shownAfterWait;
};

class FlowUITest : public SmallBehavioursTest, public ::testing::WithParamInterface<FlowCase> {};

// Follows one element through two looks at the player's level: one as it is built and one when its
// wait ends. The raised level in "reached_during_the_wait" falls between the two, so the button is
// hidden first and shown later.
TEST_P(FlowUITest, ShownFromItsLevelOnAtItsOwnXScale) {
    const FlowCase& c = GetParam();
    data->playerData.level = c.playerLevel;
    game::FlowUI* flow = nullptr;
    {
        // The element's level is set before the scope closes. The checks below it run without
        // stepping a frame, so the first look must already have been taken with that level.
        engine::BuildScope scope;
        GameObject* obj = GameObject::Create("ButtonShop");
        // The x and y scales differ on purpose: a shown element ends at 0.8 on all three axes,
        // which proves that x is copied to y and z and that 0.6 is dropped.
        obj->transform.localScale = {0.8f, 0.6f, 1};
        flow = obj->AddComponent<game::FlowUI>();
        flow->level = c.elementLevel;
    }
    GameObject* obj = flow->gameObject();
    EXPECT_EQ(flow->notShow, c.hiddenAtFirst);
    if (c.hiddenAtFirst) ExpectScale(obj, {0, 0, 0});
    if (c.levelDuringWait) data->playerData.level = c.levelDuringWait;

    // The second look comes only once the whole wait has passed.
    Frames(int(flow->time * 60) - 1);
    // One frame short of the wait the first answer must still stand, even where the level has been
    // raised by now; the single frame after it brings the second answer.
    EXPECT_EQ(flow->notShow, c.hiddenAtFirst);
    Frames(1);
    EXPECT_EQ(flow->notShow, !c.shownAfterWait);
    ExpectScale(obj, c.shownAfterWait ? Vec3{0.8f, 0.8f, 0.8f} : Vec3{0, 0, 0});
    // The level is not changed again here; the extra seconds only prove that the settled state
    // stays as it is.
    Seconds(3);  // no later look
    EXPECT_EQ(flow->notShow, !c.shownAfterWait);
}

// Equal levels count as reached: 5 against 5 is shown from the start, while 4 against 5 is hidden
// and stays so unless the level rises during the wait.
INSTANTIATE_TEST_SUITE_P(Levels, FlowUITest,
                         ::testing::Values(FlowCase{"at_its_level", 5, 5, 0, false, true},
                                           FlowCase{"past_its_level", 9, 5, 0, false, true},
                                           FlowCase{"below_stays_hidden", 4, 5, 0, true, false},
                                           FlowCase{"reached_during_the_wait", 4, 5, 5, true,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the animation-names behaviour ---------------------------------------------------------

constexpr const char* kSkeleton = "girl_skins_test";

class AnimationNamesTest : public SmallBehavioursTest {
  protected:
    void SetUp() override {
        SmallBehavioursTest::SetUp();
        // Skins 00 and 01 have a space in their names and the later ones have none, so a single
        // name pattern would not find them all: girlCur 1 must give "skin 01" but 3 must give
        // "skin03".
        engine::SkeletonData::RegisterSkins(kSkeleton, {"default", "skin 00", "skin 01", "skin02",
                                                        "skin03", "skin04", "skin05", "skin06"});
    }
    // A character built as a scene builds one, started on the next frame.
    engine::SkeletonAnimation* MakeCharacter(game::PlayerType type) {
        // Both the skeleton name and the player type are filled in before the scope ends, so the
        // start on the next frame finds them set.
        engine::BuildScope scope;
        GameObject* obj = GameObject::Create("Girl");
        auto* skeleton = obj->AddComponent<engine::SkeletonAnimation>();
        skeleton->skeletonName = kSkeleton;
        names = obj->AddComponent<game::AnimationNames>();
        names->playerType = type;
        return skeleton;
    }
    // Points to the behaviour of the character made last; MakeCharacter replaces it on each call.
    game::AnimationNames* names = nullptr;
};

TEST_F(AnimationNamesTest, TheGirlWearsHerChosenSkinFromTheStart) {
    struct Case {
        int girlCur;
        const char* skin;
    };
    // The choice is written before the character is made, since it is read at the start. A pose
    // count of 1 means that putting on the skin reset the skeleton exactly once.
    for (Case c : {Case{0, "skin 00"}, Case{1, "skin 01"}, Case{3, "skin03"}, Case{6, "skin06"}}) {
        data->playerData.girlCur = c.girlCur;
        engine::SkeletonAnimation* skeleton = MakeCharacter(game::PlayerType::Girl);
        Frames(1);
        EXPECT_EQ(skeleton->skinName(), c.skin) << "girlCur " << c.girlCur;
        EXPECT_EQ(skeleton->setupPoseCount(), 1);
    }
}

// With girlCur at 3 a girl would wear "skin03"; the other kind must ignore that value.
TEST_F(AnimationNamesTest, OtherKindsKeepTheirSkin) {
    data->playerData.girlCur = 3;
    engine::SkeletonAnimation* skeleton = MakeCharacter(game::PlayerType::BookBoy);
    Frames(1);
    EXPECT_EQ(skeleton->skinName(), "default");
}

// Only a skin that exists may reset the pose. Of the three attempts, 9 at the start, "skin02" and
// "not a skin", just the second succeeds, so the count ends at 1.
TEST_F(AnimationNamesTest, AnUnknownSkinIsSwallowedAndTheCurrentOneKept) {
    data->playerData.girlCur = 9;  // no such skin on the skeleton
    engine::SkeletonAnimation* skeleton = MakeCharacter(game::PlayerType::Girl);
    Frames(1);
    EXPECT_EQ(skeleton->skinName(), "default");
    names->ChangeSkin("skin02");
    names->ChangeSkin("not a skin");
    EXPECT_EQ(skeleton->skinName(), "skin02");
    EXPECT_EQ(skeleton->setupPoseCount(), 1);
}

// --- ButtonClick -------------------------------------------------------------------------------

TEST_F(SmallBehavioursTest, ButtonScalePressedTwiceQuicklyEndsAtScaleBack) {
    auto* button = GameObject::Create("Button")->AddComponent<game::ButtonClick>();
    button->scaleBack = {0.9f, 0.9f, 0.9f};
    Frames(1);
    button->ButtonScale();
    Frames(4);
    EXPECT_NE(button->gameObject()->transform.localScale.x, 1);  // bouncing
    // This press lands four frames into the first bounce, with the scale away from rest. The end
    // must still be scaleBack, not a scale caught in mid-bounce.
    button->ButtonScale();
    Seconds(1);
    ExpectScale(button->gameObject(), {0.9f, 0.9f, 0.9f});
}

// The frame counts add up to each loop's turning points. Bob takes 0.5 s, or 30 frames, to reach
// 40 and is back at 60 (30 + 12 + 18). Pulse peaks at 1.1 on frame 42 and is back at 1 on frame
// 84, which is 0.7 s each way.
TEST_F(SmallBehavioursTest, ButtonIdleLoopsSwingBackAndForth) {
    GameObject* bob = GameObject::Create("Bob");
    auto* b = bob->AddComponent<game::ButtonClick>();
    b->isLoop = b->isMove = true;
    b->moveY = 40;
    b->timeY = 0.5f;
    GameObject* pulse = GameObject::Create("Pulse");
    pulse->AddComponent<game::ButtonClick>()->isLoop = true;

    // Started on the first frame, which already moves them.
    Frames(30);
    EXPECT_FLOAT_EQ(bob->transform.localPosition.y, 40);
    Frames(12);
    ExpectScale(pulse, {1.1f, 1.1f, 1.1f});
    Frames(18);
    EXPECT_NEAR(bob->transform.localPosition.y, 0, 1e-4);
    Frames(24);
    EXPECT_NEAR(pulse->transform.localScale.x, 1, 1e-4);
}

// --- ColorManager ------------------------------------------------------------------------------

TEST_F(SmallBehavioursTest, ColorManagerDrawsThePointerIntoAWideningLine) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    auto* line = GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    auto* draw = GameObject::Create("ColorManager")->AddComponent<game::ColorManager>();
    draw->line = draw->lineClone = line;  // one renderer: each point goes at the end

    // The press at (540, 960) becomes the world origin, and 192 pixels of travel become one world
    // unit, so the last point lands on (1, 1). The press and the two moves count as three clicks.
    Press({540, 960});
    pointer.position = {540 + 192, 960};
    Frames(1);
    pointer.position = {540 + 192, 960 + 192};
    Frames(1);
    EXPECT_TRUE(draw->isPressed);
    EXPECT_EQ(draw->countClick, 3);
    ASSERT_EQ(line->positionCount(), 4);  // the first step also set point 0
    EXPECT_FLOAT_EQ(line->GetPosition(0).x, 0);
    EXPECT_FLOAT_EQ(line->GetPosition(3).x, 1);
    EXPECT_FLOAT_EQ(line->GetPosition(3).y, 1);
    EXPECT_FLOAT_EQ(line->GetPosition(3).z, 0);
    EXPECT_FLOAT_EQ(line->startWidth, 0.5f);

    Release();
    EXPECT_FALSE(draw->isPressed);
    Seconds(1);
    // Each held frame widened it once, until it reached 1.
    EXPECT_FLOAT_EQ(line->startWidth, 1.1f);
    EXPECT_FLOAT_EQ(line->endWidth, 1.1f);
}

}  // namespace
