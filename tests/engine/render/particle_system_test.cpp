/*
 * Drives ParticleSystem in fixed steps of 1/60 s and checks when it stops, when it bursts and how
 * its particles move and die. Make builds an emitter that plays as soon as its build scope closes,
 * so the first burst of 8 exists before a frame has run. Run then advances the Runtime, and the
 * expected values come from counting frames: a lifetime of 0.5 s is 30 of them.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/time/time.h"

namespace {
using namespace engine;

class ParticleSystemTest : public ::testing::Test {
  protected:
    // Wired inside a build, so playOnAwake sees the fields set here.
    ParticleSystem* Make(float duration, bool loop, Vec3 at = {}) {
        BuildScope scope;
        auto* obj = GameObject::Create("Coins");
        obj->transform.localPosition = at;
        auto* ps = obj->AddComponent<ParticleSystem>();
        ps->duration = duration;
        ps->loop = loop;
        ps->burstCount = 8;
        ps->startLifetime = 0.5f;
        return ps;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) runtime.Step(1.0 / 60);
    }
    Platform platform;
    Runtime runtime{platform};
};

// lastPlayingFrame is the last step after which the system still plays; the stop comes one step
// later. At half time scale a step adds 1/120 s, so 1 s takes 120 steps and the last playing one
// is 119.
struct StopCase {
    const char* name;
    float duration;
    float timeScale;
    bool unscaled;
    int lastPlayingFrame;
};

TEST_F(ParticleSystemTest, StopsItselfAfterItsDurationInItsOwnTime) {
    const StopCase cases[] = {
        {"one second", 1.0f, 1.0f, false, 59},
        {"half a second", 0.5f, 1.0f, false, 29},
        {"slowed game time", 1.0f, 0.5f, false, 119},
        {"unscaled ignores the slow-down", 1.0f, 0.5f, true, 59},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Time::timeScale = c.timeScale;
        auto* ps = Make(c.duration, false);
        ps->useUnscaledTime = c.unscaled;
        ASSERT_TRUE(ps->isPlaying());
        int start = Time::frameCount;
        Run(c.lastPlayingFrame);
        EXPECT_TRUE(ps->isPlaying());
        Run(1);
        EXPECT_FALSE(ps->isPlaying());
        EXPECT_FLOAT_EQ(ps->time(), c.duration);
        EXPECT_EQ(Time::frameCount - start, c.lastPlayingFrame + 1);
        // This extra step stays out of the measurement, since the next case reads its own start
        // frame.
        Destroy(ps->gameObject());
        Run(1);
    }
}

TEST_F(ParticleSystemTest, ALoopBurstsAgainEachCycleAndNeverStops) {
    auto* ps = Make(0.25f, true);
    // Affects later bursts only: the first 8 particles were emitted in Make with 0.5 s to live.
    ps->startLifetime = 10;
    EXPECT_EQ(ps->particleCount(), 8);
    Run(15);  // one cycle
    EXPECT_EQ(ps->particleCount(), 16);
    Run(45);
    // Bursts at frames 0, 15, 30, 45 and 60 make 40 particles, less the first 8, which died at 0.5
    // s.
    EXPECT_EQ(ps->particleCount(), 32);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesFlyToTheTargetAndLandOnItAtTheEndOfTheirLife) {
    auto* icon = GameObject::Create("IconGold");
    icon->transform.localPosition = {3, 4, 0};
    auto* ps = Make(1, false);
    ps->target = icon;
    // Mean distance to the icon. It divides by the particle count, so call it only while particles
    // are left.
    auto distance = [&] {
        float sum = 0;
        for (auto& p : ps->particles()) sum += Vec3::Distance(p.position, {3, 4, 0});
        return sum / float(ps->particleCount());
    };
    Run(1);
    float early = distance();
    Run(20);
    EXPECT_LT(distance(), early * 0.5f);
    EXPECT_EQ(ps->arrivedCount(), 0);
    Run(9);  // 0.5 s: every particle has reached the icon
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(ps->arrivedCount(), 8);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto* a = Make(1, false);
    auto* b = Make(1, false);
    auto* c = Make(1, false);
    // Play does nothing on a system that is already playing, so stop first. Clearing drops the
    // burst made with the old seed, so index 0 holds a particle of the new one.
    c->Stop();
    c->Clear();
    c->seed = 99;
    c->Play();
    Run(10);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i)
        EXPECT_EQ(a->particles()[size_t(i)].position, b->particles()[size_t(i)].position);
    EXPECT_NE(a->particles()[0].position, c->particles()[0].position);
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutClearAndDeactivationRemoveThem) {
    auto* ps = Make(1, false);
    Run(5);
    ps->Play();  // already playing: no second burst
    EXPECT_EQ(ps->particleCount(), 8);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // Ten frames in all is well short of the 30-frame lifetime, so the burst outlasts the stop.
    Run(5);
    EXPECT_EQ(ps->particleCount(), 8);
    ps->Clear();
    EXPECT_FALSE(ps->IsAlive());

    // Activating plays again from the start; deactivating drops what was on screen.
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0);
    EXPECT_EQ(ps->particleCount(), 8);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

}  // namespace
