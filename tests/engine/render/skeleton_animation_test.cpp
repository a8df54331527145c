/*
 * Checks the timing of SkeletonAnimation tracks: when entries complete, when queued ones take
 * over, and who hears about it. The fixture registers a skeleton with known durations, points a
 * component at it and captures the log, then clears the static registry again so that nothing
 * leaks into the next test. Tests set or queue entries on a track, step the Runtime by 1/60 s, and
 * compare names, track times and frame numbers worked out from those durations.
 */
#include "engine/render/skeleton_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/time/time.h"

namespace {
using namespace engine;

std::vector<std::string> g_log;

class SkeletonAnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SkeletonData::Clear();
        // At 60 steps a second walk lasts 48 frames, jump 30 and idle 120; the frame numbers in
        // the tests below rest on these.
        SkeletonData::Register("Girl", {{"walk", 0.8f}, {"jump", 0.5f}, {"idle", 2.0f}});
        g_log.clear();
        SetLogSink([](const std::string& line) { g_log.push_back(line); });
        anim = GameObject::Create("Girl")->AddComponent<SkeletonAnimation>();
        anim->skeletonName = "Girl";
    }
    void TearDown() override {
        SetLogSink(nullptr);
        SkeletonData::Clear();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) runtime.Step(1.0 / 60);
    }
    // Frames at which `e` completes, over `frames` fixed steps.
    std::vector<int> CompletionFrames(TrackEntry* e, int frames) {
        std::vector<int> at;
        e->complete = [&at](TrackEntry*) { at.push_back(Time::frameCount); };
        Run(frames);
        // The callback holds a reference to a local vector, and the entry can live on after this
        // call, so it must be detached before returning.
        e->complete = nullptr;
        return at;
    }
    Platform platform;
    Runtime runtime{platform};
    SkeletonAnimation* anim = nullptr;
};

// The frames count from the start of the case. A cycle takes duration * 60 / (skeletonScale *
// entryScale) steps: walk with scales 0.5 and 4 gives 48 / 2 = 24. A case runs 200 frames, so a
// 48-frame loop completes four times.
struct CompletionCase {
    const char* name;
    std::string animation;
    bool loop;
    float skeletonScale;
    float entryScale;
    std::vector<int> frames;
};

TEST_F(SkeletonAnimationTest, CompletionsFallOnExactFrames) {
    const CompletionCase cases[] = {
        {"a loop completes every cycle", "walk", true, 1, 1, {48, 96, 144, 192}},
        {"once, then it holds", "walk", false, 1, 1, {48}},
        {"skeleton time scale", "walk", true, 2, 1, {24, 48, 72, 96, 120, 144, 168, 192}},
        {"entry time scale", "walk", true, 1, 0.5f, {96, 192}},
        {"both scales multiply", "walk", true, 0.5f, 4, {24, 48, 72, 96, 120, 144, 168, 192}},
        {"unknown animations last a second", "wave", true, 1, 1, {60, 120, 180}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The component is shared by all cases, so its scale has to be set anew for each one.
        anim->timeScale = c.skeletonScale;
        int start = Time::frameCount;
        TrackEntry* e = anim->SetAnimation(0, c.animation, c.loop);
        e->timeScale = c.entryScale;
        std::vector<int> frames;
        // CompletionFrames reports absolute frame counts; subtracting the start makes them
        // relative to the case.
        for (int f : CompletionFrames(e, 200)) frames.push_back(f - start);
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(SkeletonAnimationTest, AFinishedEntryHoldsItsLastPoseAndALoopWraps) {
    TrackEntry* once = anim->SetAnimation(0, "jump", false);
    Run(45);
    EXPECT_TRUE(once->IsComplete());
    // After 45 frames 0.75 s have passed, but a one-shot entry stays at its end, 0.5 s.
    EXPECT_FLOAT_EQ(once->AnimationTime(), 0.5f);
    EXPECT_EQ(anim->CurrentAnimation(0), "jump");

    TrackEntry* loop = anim->SetAnimation(0, "jump", true);
    Run(36);
    // 36 frames are 0.6 s, which wraps past the 0.5 s cycle to 0.1 s. A loop does not count as
    // complete even after a full cycle.
    EXPECT_NEAR(loop->AnimationTime(), 0.1f, 1e-4f);
    EXPECT_FALSE(loop->IsComplete());
}

TEST_F(SkeletonAnimationTest, QueuedEntriesStartWhenThePreviousEnds) {
    std::vector<std::string> seen;
    auto record = [&] {
        seen.push_back(std::to_string(Time::frameCount) + " " + anim->CurrentAnimation(0));
    };
    anim->SetAnimation(0, "jump", false);        // ends at frame 30
    anim->AddAnimation(0, "walk", false);        // 30..78
    anim->AddAnimation(0, "idle", true, 0.25f);  // 15 frames later: 93
    // Steps one frame at a time so that a change of animation is recorded with the frame it
    // happened on. The counts are absolute, so this relies on the frame counter starting at zero.
    for (int i = 0; i < 100; ++i) {
        std::string before = anim->CurrentAnimation(0);
        Run(1);
        if (anim->CurrentAnimation(0) != before) record();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"30 walk", "93 idle"}));
    // Idle began at frame 93, so 7 of the 100 frames belong to it.
    EXPECT_NEAR(anim->GetCurrent(0)->trackTime, 7 / 60.0f, 1e-4f);
}

TEST_F(SkeletonAnimationTest, AQueueAfterALoopWaitsForTheEndOfTheCurrentCycle) {
    TrackEntry* walk = anim->SetAnimation(0, "walk", true);
    Run(60);  // into the second cycle, which ends at frame 96
    anim->AddAnimation(0, "jump", false);
    int completions = 0;
    // Attached at frame 60, after the completion at 48, so only the one at 96 is counted. It must
    // still fire although the entry gives way to jump on that same frame.
    walk->complete = [&](TrackEntry*) { ++completions; };
    Run(35);
    EXPECT_EQ(anim->CurrentAnimation(0), "walk");
    Run(1);
    EXPECT_EQ(anim->CurrentAnimation(0), "jump");
    EXPECT_EQ(completions, 1);
}

TEST_F(SkeletonAnimationTest, AddOnAnEmptyTrackWaitsItsDelayAndSetClearsTheQueue) {
    TrackEntry* late = anim->AddAnimation(1, "jump", false, 0.5f);
    EXPECT_EQ(anim->CurrentAnimation(1), "jump");
    Run(30);
    // On an empty track the entry becomes current at once, but its time stands at zero through the
    // delay: 30 frames are the 0.5 s, and the 6 after them give 0.1 s.
    EXPECT_NEAR(late->trackTime, 0, 1e-4f);
    Run(6);
    EXPECT_NEAR(late->trackTime, 0.1f, 1e-4f);

    anim->AddAnimation(1, "walk", true);
    anim->SetAnimation(1, "idle", false);
    // This is the full length of idle, so a walk left in the queue would have its turn by now.
    Run(120);
    EXPECT_EQ(anim->CurrentAnimation(1), "idle");
    anim->ClearTrack(1);
    EXPECT_EQ(anim->CurrentAnimation(1), "");
    EXPECT_EQ(anim->GetCurrent(1), nullptr);
}

TEST_F(SkeletonAnimationTest, TheSkeletonListenerHearsEveryTrackAndMayReplaceTheEntry) {
    std::vector<std::string> heard;
    // The entry is read before SetAnimation replaces it and is not touched afterwards. Jump
    // completes at frame 30 and walk at 48, which fixes the order heard; the new idle needs 120
    // frames and stays silent here.
    anim->onComplete = [&](TrackEntry* e) {
        heard.push_back(std::to_string(e->trackIndex) + " " + e->animation);
        // The usual chain: after the win pose, idle forever.
        if (e->animation == "jump") anim->SetAnimation(e->trackIndex, "idle", true);
    };
    anim->SetAnimation(0, "jump", false);
    anim->SetAnimation(1, "walk", false);
    Run(60);
    EXPECT_EQ(heard, (std::vector<std::string>{"0 jump", "1 walk"}));
    EXPECT_EQ(anim->CurrentAnimation(0), "idle");
    EXPECT_NEAR(anim->GetCurrent(0)->trackTime, 30 / 60.0f, 1e-4f);
}

TEST_F(SkeletonAnimationTest, SkinsChangeByNameAndAnUnknownSkinKeepsTheCurrentOne) {
    SkeletonData::RegisterSkins("Girl", {"skin 00", "skin 01", "skin03"});
    EXPECT_TRUE(anim->SetSkin("skin03"));
    EXPECT_FALSE(anim->SetSkin("skin09"));
    EXPECT_EQ(anim->skinName(), "skin03");
    // A single line is expected, so the accepted skin change must log nothing.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"SKELETON: no skin 'skin09' on 'Girl', keeping 'skin03'"}));

    anim->SetSlotsToSetupPose();
    anim->SetSlotsToSetupPose();
    EXPECT_EQ(anim->setupPoseCount(), 2);

    anim->skeletonName = "Ufo";  // no skin list: every name is accepted
    EXPECT_TRUE(anim->SetSkin("anything"));
}

TEST_F(SkeletonAnimationTest, TheStartingAnimationPlaysOnEachActivation) {
    SkeletonAnimation* clouds;
    {
        // The component wakes when this scope closes, which lets startingAnimation be set first.
        BuildScope scope;
        clouds = GameObject::Create("CloudIntro")->AddComponent<SkeletonAnimation>();
        clouds->startingAnimation = "intro";
    }
    Run(30);
    EXPECT_EQ(clouds->CurrentAnimation(0), "intro");
    EXPECT_NEAR(clouds->GetCurrent(0)->trackTime, 0.5f, 1e-4f);
    clouds->gameObject()->SetActive(false);
    clouds->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(clouds->GetCurrent(0)->trackTime, 0);
}

}  // namespace
