// The saucer's countdown over a level: what its label shows, the loss at zero, and a win that
// stops it.
#include "game/gameplay/ufo_cow.h"

#include <gtest/gtest.h>

#include "engine/render/skeleton_animation.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/gameplay/level_special.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using engine::GameObject;
using gameplaytest::GameplayTest;

// Each test gets a booted one-girl level with a bare saucer and label added by hand, so the
// countdown runs without a saucer level. The tests step simulated time and check the label, the
// level's outcome and the logged events.
class UFOCowTest : public GameplayTest {
  protected:
    void SetUp() override {
        UseLevel(gameplaytest::kOneGirlLevel);
        Boot();
        GameObject* label =
            engine::CreateUIObject("TxtTime", level().txtLevel->gameObject()->parent());
        txtTime = label->AddComponent<engine::Text>();
        GameObject* obj = GameObject::Create("UFO");
        ufo = obj->AddComponent<game::UFOCow>();
        // Hooked up before any frame runs, so the very first update already has a label to write
        // to.
        ufo->txtTime = txtTime;
    }
    const std::string& Shown() const { return txtTime->text; }

    engine::Text* txtTime = nullptr;
    game::UFOCow* ufo = nullptr;
};

TEST_F(UFOCowTest, CountsDownFromTwelveAndLosesTheLevelAtZero) {
    h.RunFrames(1);
    // One frame in, slightly under 12 remains, so the label rounds to the nearest second instead
    // of cutting off the fraction.
    EXPECT_EQ(Shown(), "12");
    h.RunFor(0.6);  // 11.4 left
    EXPECT_EQ(Shown(), "11");
    h.RunFor(10);  // 1.4 left
    EXPECT_EQ(Shown(), "1");
    EXPECT_FALSE(level().isLevelOver());
    // About 12.05 s have now run: the count is just past zero, but the one-second flight has
    // barely begun.
    h.RunFor(1.45);
    EXPECT_EQ(Shown(), "0");
    EXPECT_FALSE(level().isLevelOver()) << "lost before the saucer flew off";
    h.RunFor(1.05);
    EXPECT_TRUE(level().isLevelOver());
    EXPECT_FALSE(level().isWin);
    EXPECT_EQ(ufo->transform().localPosition, ufo->posMove);
    const testsupport::LoggedEvent* lose = h.fakes.analytics->Find("event_lose");
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->Int("type_die"), game::UFOCow::kDieSaucer);
    // Long enough for a second one-second flight to end and log another loss, if zero could
    // trigger it again.
    h.RunFor(2);
    EXPECT_EQ(h.fakes.analytics->Count("event_lose"), 1u) << "the saucer flew off twice";
}

TEST_F(UFOCowTest, AWinStopsTheCount) {
    Draw(gameplaytest::OneGirlStroke());
    ASSERT_TRUE(h.RunUntil([&] { return level().isWin; }, 4));
    const std::string left = Shown();
    // A whole countdown's length, so a count still running would reach zero here whatever was left
    // at the win.
    h.RunFor(12);
    EXPECT_EQ(Shown(), left);
    EXPECT_TRUE(level().isWin);
    EXPECT_EQ(h.fakes.analytics->Find("event_lose"), nullptr);
}

TEST_F(UFOCowTest, WaitsForASpecialLevelsIntroduction) {
    // Without a camera the introduction only holds for its two seconds.
    auto* special = GameObject::Create("LevelSpecial")->AddComponent<game::LevelSpecial>();
    ufo->levelTuts = special;
    h.RunFor(1.9);
    ASSERT_TRUE(special->isTut);
    // Exact on purpose: not even one frame's time may come off during the introduction.
    EXPECT_EQ(ufo->time, 12);
    h.RunFor(1.2);
    ASSERT_FALSE(special->isTut);
    // 3.1 s have passed, 2 of them held, so about 10.9 is left and rounds to 11.
    EXPECT_EQ(Shown(), "11");
}

// The chapter's goal sequence: the cow is beamed up to the saucer, then the sequence goes on.
TEST_F(UFOCowTest, BeamsTheCowUpThenCallsBack) {
    // As the saucer's child, the cow has a local x measured from the saucer, so the beam ends at
    // 0.
    GameObject* cowObj = GameObject::Create("Cow", ufo->gameObject());
    cowObj->transform.localPosition = {1.5f, -1, 0};
    ufo->cow = cowObj->AddComponent<engine::SkeletonAnimation>();
    h.RunFor(2.1);  // the saucer has arrived and hidden the cow
    EXPECT_FALSE(cowObj->activeSelf());
    int called = 0;
    ufo->HandleAnim([&called] { ++called; }, 0);
    EXPECT_TRUE(cowObj->activeSelf());
    EXPECT_EQ(cowObj->transform.localScale.x, game::UFOCow::kBeamedCowScale);
    // Midway through a beam of about a second: the cow is between its start and the saucer, and
    // the callback must still wait.
    h.RunFor(0.5);
    EXPECT_GT(cowObj->transform.localPosition.x, 0);
    EXPECT_LT(cowObj->transform.localPosition.x, 1.5f);
    EXPECT_EQ(called, 0);
    h.RunFor(0.55);
    EXPECT_EQ(cowObj->transform.localPosition.x, 0);
    EXPECT_FALSE(cowObj->activeSelf());
    EXPECT_EQ(called, 1);
}

}  // namespace
