/*
 * Steps the scene transition frame by frame and checks when it covers the screen, calls back and
 * uncovers. A Caller runs the sequence as a routine on its own object, so the sequence lives and
 * dies with that caller, while the cloud covers and the shade belong to the LoadingScene. Further
 * tests follow LoadingScene::Instance as transitions come and go, and measure the cloud rectangles
 * against the screen. Timing is counted in frames, 60 to a second.
 */
#include "game/core/loading_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/cloud_cover.h"
#include "game/core/popup_manager.h"
#include "game/gameplay/ui_manager.h"
#include "tests/game/core/core_fixture.h"

namespace {

using engine::GameObject;
using game::LoadingScene;

// Stands for a popup or controller that runs the transition on its own object.
class Caller : public engine::Behaviour {};

class LoadingSceneTest : public coretest::CoreTest {
  protected:
    void SetUp() override {
        // The override hides the base fixture's SetUp, so it has to be called explicitly.
        CoreTest::SetUp();
        loading = LoadingScene::Create();
    }
    static Caller* MakeCaller(const char* name) {
        // A new object for each caller, so destroying one ends only the routines started on it.
        return GameObject::Create(name)->AddComponent<Caller>();
    }
    LoadingScene* loading = nullptr;
};

// --- intro and outro -----------------------------------------------------------------------

struct CoverCase {
    // Also becomes the suffix of the generated test name, where only letters, digits and
    // underscores are allowed.
    const char* name;
    std::function<void(LoadingScene&, Caller&, std::function<void()>)> run;
    // A pointer to member, because the cases are created before any LoadingScene exists. Cover()
    // applies it to the one made in SetUp.
    GameObject* LoadingScene::*cover;
};
// GoogleTest finds this by overload and prints the name for a failing case instead of raw bytes.
void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadingSceneCoverTest : public LoadingSceneTest,
                              public ::testing::WithParamInterface<CoverCase> {
  protected:
    GameObject* Cover() const { return loading->*GetParam().cover; }
    GameObject* OtherCover() const {
        return GetParam().cover == &LoadingScene::cloudIntro ? loading->cloutOutro
                                                             : loading->cloudIntro;
    }
};

TEST_P(LoadingSceneCoverTest, CoversCallsBackAfterOneSecondAndUncoversOneSecondLater) {
    ASSERT_FALSE(Cover()->activeSelf());
    Caller* caller = MakeCaller("PopupVictory");
    int calls = 0;
    GetParam().run(*loading, *caller, [&] { ++calls; });
    // No frame has run yet: starting the routine must run it up to its first wait, which puts the
    // cover on.
    EXPECT_TRUE(Cover()->activeSelf()) << "covered at once";
    EXPECT_FALSE(OtherCover()->activeSelf());

    // Both edges are pinned to a single frame: the callback comes on frame 60 and not 59, the
    // cover goes off on frame 120 and not 119.
    Frames(59);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Cover()->activeSelf());
    Frames(59);
    EXPECT_TRUE(Cover()->activeSelf());
    Frames(1);
    EXPECT_FALSE(Cover()->activeSelf());
    // Leaves time for a second callback, which must not come.
    Seconds(2);
    EXPECT_EQ(calls, 1);
}

TEST_P(LoadingSceneCoverTest, ACallerDestroyedWithinTheFirstSecondNeverGetsItsCallback) {
    Caller* caller = MakeCaller("PopupLose");
    int calls = 0;
    GetParam().run(*loading, *caller, [&] { ++calls; });
    // 58 frames and one more make 59, one short of the frame on which the callback is due.
    Frames(58);
    engine::Destroy(caller->gameObject());
    Frames(1);  // gone at the end of frame 59, before the second is up
    Seconds(3);
    EXPECT_EQ(calls, 0);
    // The sequence ended with its caller: the cover stays until the scene goes.
    EXPECT_TRUE(Cover()->activeSelf());
}

TEST_P(LoadingSceneCoverTest, TwoCallersEachGetTheirOwnCallbackOneSecondAfterTheirStart) {
    Caller* first = MakeCaller("PopupVictory");
    Caller* second = MakeCaller("PopupLose");
    std::vector<std::string> calls;
    GetParam().run(*loading, *first, [&] { calls.push_back("first"); });
    Frames(30);
    // Starts at frame 30 while the first sequence is still waiting. Callbacks are therefore due at
    // frames 60 and 90, and the checks below fall on frames 60, 89 and 90.
    GetParam().run(*loading, *second, [&] { calls.push_back("second"); });
    EXPECT_TRUE(Cover()->activeSelf());

    Frames(30);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    Frames(29);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    Seconds(3);
    EXPECT_EQ(calls.size(), 2u);
    // Looked at only after both sequences are over. The two share one cover, and the test does not
    // fix the frame on which it goes off.
    EXPECT_FALSE(Cover()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    LoadingScene, LoadingSceneCoverTest,
    ::testing::Values(CoverCase{"intro_through_instance",
                                [](LoadingScene&, Caller& c, std::function<void()> cb) {
                                    // Leaves the LoadingScene argument unused: the static Intro
                                    // finds the transition through Instance and starts the routine
                                    // on the caller itself.
                                    LoadingScene::Intro(c, std::move(cb));
                                },
                                &LoadingScene::cloudIntro},
                      CoverCase{"intro",
                                [](LoadingScene& l, Caller& c, std::function<void()> cb) {
                                    c.StartRoutine(l.LoadingIntro(std::move(cb)));
                                },
                                &LoadingScene::cloudIntro},
                      CoverCase{"outro",
                                [](LoadingScene& l, Caller& c, std::function<void()> cb) {
                                    c.StartRoutine(l.LoadingOutro(std::move(cb)));
                                },
                                &LoadingScene::cloutOutro}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingSceneTest, TheOutroNeedsNoCallback) {
    Caller* caller = MakeCaller("MenuManager");
    // `{}` is an empty std::function, and calling one throws. The cover going off after two
    // seconds shows that the sequence got past the callback step without it.
    caller->StartRoutine(loading->LoadingOutro({}));
    EXPECT_TRUE(loading->cloutOutro->activeSelf());
    Seconds(2);
    EXPECT_FALSE(loading->cloutOutro->activeSelf());
}

TEST_F(LoadingSceneTest, TheGameplayInterfaceOpensTheCloudsOnItsFirstFrame) {
    {
        engine::BuildScope scope;
        GameObject::Create("UIManager")->AddComponent<game::UIManager>();
    }
    // Creating the interface must not start the outro yet. It begins with the first frame.
    EXPECT_FALSE(loading->cloutOutro->activeSelf());
    Frames(1);
    EXPECT_TRUE(loading->cloutOutro->activeSelf());
    EXPECT_FALSE(loading->cloudIntro->activeSelf());
    // The outro started on frame 1, so its 120 frames end on frame 121, not 120.
    Frames(119);
    EXPECT_TRUE(loading->cloutOutro->activeSelf());
    Frames(1);
    EXPECT_FALSE(loading->cloutOutro->activeSelf());
}

// --- the shade -----------------------------------------------------------------------------

TEST_F(LoadingSceneTest, ShowLoadingFadesTheShadeFromWhereItIsThenCallsBack) {
    engine::CanvasGroup* shade = loading->Shadown;
    ASSERT_NE(shade, nullptr);
    EXPECT_FALSE(shade->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(shade->alpha, 0);
    Caller* caller = MakeCaller("Caller");

    struct Step {
        float from, to;
    };
    // Each leg starts where the last one ended: up to 0.8, part of the way down to 0.3, then out
    // to 0. `from` is never passed to ShowLoading, which has to start from the shade's current
    // alpha.
    for (Step s : {Step{0, 0.8f}, Step{0.8f, 0.3f}, Step{0.3f, 0}}) {
        int calls = 0;
        caller->StartRoutine(loading->ShowLoading(s.to, [&] { ++calls; }));
        EXPECT_TRUE(shade->gameObject()->activeSelf());
        Frames(15);
        // min and max let the same two checks serve fades in both directions. From 0.8 to 0.3,
        // alpha must lie strictly between 0.3 and 0.8.
        EXPECT_GT(shade->alpha, std::min(s.from, s.to)) << "halfway from " << s.from;
        EXPECT_LT(shade->alpha, std::max(s.from, s.to)) << "halfway from " << s.from;
        // 15 + 14 = 29 frames, one short of the half second the fade takes.
        Frames(14);
        EXPECT_EQ(calls, 0);
        Frames(1);
        EXPECT_EQ(calls, 1);
        EXPECT_FLOAT_EQ(shade->alpha, s.to);
        // Once finished, the fade must neither call back again nor move alpha.
        Seconds(1);
        EXPECT_EQ(calls, 1);
        EXPECT_FLOAT_EQ(shade->alpha, s.to);
    }
}

// --- the instance --------------------------------------------------------------------------

TEST_F(LoadingSceneTest, IntroWithoutATransitionCallsBackAtOnce) {
    engine::Destroy(loading->gameObject());
    // The object goes at the end of the frame, and only then is Instance cleared.
    Frames(1);
    ASSERT_EQ(LoadingScene::Instance, nullptr);
    Caller* caller = MakeCaller("PopupVictory");
    int calls = 0;
    LoadingScene::Intro(*caller, [&] { ++calls; });
    // Called inside Intro, before any frame runs, so a caller that continues in its callback is
    // not left waiting when there is no transition.
    EXPECT_EQ(calls, 1);
    Seconds(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(LoadingSceneTest, EachNewTransitionTakesOverAndOnlyTheCurrentOneClearsTheInstance) {
    EXPECT_EQ(LoadingScene::Instance, loading);
    // Both transitions are alive at this point, and the newer one takes over Instance at once.
    LoadingScene* next = LoadingScene::Create();
    EXPECT_EQ(LoadingScene::Instance, next);

    // The old scene goes after the new transition is made: the new one stays current.
    engine::Destroy(loading->gameObject());
    // Destroying a transition may clear Instance only if it is the current one. Clearing it
    // regardless would lose `next` here.
    Frames(1);
    EXPECT_EQ(LoadingScene::Instance, next);

    // Intro runs through the current transition's clouds.
    Caller* caller = MakeCaller("PopupLose");
    LoadingScene::Intro(*caller, [] {});
    EXPECT_TRUE(next->cloudIntro->activeSelf());

    engine::Destroy(next->gameObject());
    Frames(1);
    EXPECT_EQ(LoadingScene::Instance, nullptr);
}

TEST_F(LoadingSceneTest, TheTransitionIsBuiltHiddenAndOverThePopups) {
    EXPECT_EQ(LoadingScene::Instance, loading);
    auto* canvas = loading->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // A higher sorting order draws on top, so the clouds hide any popup that is still open.
    EXPECT_GT(canvas->sortingOrder, game::PopupManager::kSortingOrder);
    for (GameObject* cover : {loading->cloudIntro, loading->cloutOutro}) {
        ASSERT_NE(cover, nullptr);
        EXPECT_FALSE(cover->activeSelf()) << cover->name;
        // As children, the covers are destroyed together with the transition's object.
        EXPECT_EQ(cover->parent(), loading->gameObject()) << cover->name;
    }
    EXPECT_TRUE(loading->cloudIntro->GetComponent<game::CloudCover>()->closing);
    EXPECT_FALSE(loading->cloutOutro->GetComponent<game::CloudCover>()->closing);
}

// --- the clouds ----------------------------------------------------------------------------

using CloudCoverTest = LoadingSceneTest;

constexpr float kScreenW = 1080;
constexpr float kScreenH = 1920;

// Screen-pixel rects of the clouds (the sky, the first child, is left out).
std::vector<engine::Rect> CloudRects(const GameObject* cover) {
    // Brings the canvas layout up to date, so the corners read below reflect the latest cloud
    // positions.
    engine::Canvas::RefreshAll();
    std::vector<engine::Rect> rects;
    const auto& children = cover->children();
    for (std::size_t i = 1; i < children.size(); ++i) {
        std::array<engine::Vec2, 4> c = engine::RectTransform::Of(children[i])->GetWorldCorners();
        // Corners 0 and 2 are diagonal opposites. Their difference gives width and height as long
        // as the cloud is not rotated.
        rects.push_back({c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y});
    }
    return rects;
}

// Every point of a grid over the screen, edges included, lies in some cloud.
bool CloudsCoverScreen(const std::vector<engine::Rect>& rects) {
    // 37 points each way, 30 pixels apart across (1080 / 36) and about 53 apart down. A gap
    // narrower than that can fall between points.
    constexpr int kSteps = 36;
    for (int ix = 0; ix <= kSteps; ++ix) {
        for (int iy = 0; iy <= kSteps; ++iy) {
            // Multiplying first keeps this in floats. `ix / kSteps` alone would be integer
            // division and give 0 until the last step.
            const engine::Vec2 p{kScreenW * ix / kSteps, kScreenH * iy / kSteps};
            bool covered = false;
            for (const engine::Rect& r : rects) covered = covered || r.Contains(p);
            if (!covered) return false;
        }
    }
    return true;
}

// Not the opposite of CloudsCoverScreen: midway through the motion both can be false. An empty
// list counts as off the screen.
bool CloudsOffScreen(const std::vector<engine::Rect>& rects) {
    for (const engine::Rect& r : rects) {
        // Strict comparisons, so a cloud that only touches an edge, say with x at exactly 1080, is
        // off the screen.
        const bool overlaps =
            r.x < kScreenW && r.x + r.width > 0 && r.y < kScreenH && r.y + r.height > 0;
        if (overlaps) return false;
    }
    return true;
}

TEST_F(CloudCoverTest, ClosingCloudsEndOverTheScreenAndOpeningOnesEndOffIt) {
    for (GameObject* cover : {loading->cloudIntro, loading->cloutOutro}) {
        const bool closing = cover->GetComponent<game::CloudCover>()->closing;
        auto* sky = cover->children().front()->GetComponent<engine::Image>();
        ASSERT_NE(sky, nullptr);
        // Guards the rectangle checks: with no clouds at all, CloudsOffScreen would pass for
        // nothing.
        ASSERT_EQ(cover->children().size(), 11u) << "the sky and ten clouds";
        // Twice: each activation plays the motion from its start again.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(cover->name + " round " + std::to_string(round));
            cover->SetActive(true);
            // Read before any frame runs, so activation itself must put the clouds at their start.
            // In the second round they were left at the other end.
            std::vector<engine::Rect> start = CloudRects(cover);
            EXPECT_EQ(CloudsOffScreen(start), closing);
            EXPECT_EQ(CloudsCoverScreen(start), !closing);
            EXPECT_FLOAT_EQ(sky->color.a, closing ? 0 : 1);

            // Settled by the time the intro's callback leaves the scene.
            Seconds(LoadingScene::kCoverSeconds);
            std::vector<engine::Rect> end = CloudRects(cover);
            EXPECT_EQ(CloudsCoverScreen(end), closing);
            EXPECT_EQ(CloudsOffScreen(end), !closing);
            EXPECT_FLOAT_EQ(sky->color.a, closing ? 1 : 0);
            // Without this the second round's SetActive(true) would change nothing, and the motion
            // would not start over.
            cover->SetActive(false);
        }
    }
}

}  // namespace
