// What the player sees and hears of each outcome while the characters walk: a hit's hurt
// animation, bump sound and burst; a goal popping with sparkles on arrival; a gate sliding open.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/gate_lock.h"
#include "game/gameplay/item_goal.h"
#include "game/gameplay/player_collider.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using gameplaytest::GameplayTest;
using gameplaytest::LevelText;
using gameplaytest::Stroke;

class FeelTest : public GameplayTest {
  protected:
    engine::ParticleSystem* HitBurst(int i) { return character(i).body()->effectHit; }
    GameObject* InLevel(const std::string& path) { return level().listLevels[0]->Find(path); }
};

struct Hit {
    const char* name;
    const char* right;  // the second character, crossing the Girl's path; null for a hazard
    std::string game::AudioManager::*sound;
};

class HitReactionTest : public FeelTest, public ::testing::WithParamInterface<Hit> {};

// A hit has no reaction: the character stood on the saw smiling.
TEST_P(HitReactionTest, AHitHasNoReaction) {
    const Hit& hit = GetParam();
    LevelText text;
    if (hit.right) {
        text.Character("Girl", {-1.5f, -2.5f})
            .Character(hit.right, {1.5f, -2.5f})
            .Goal("Girl", {1.5f, 2.2f})
            .Goal(hit.right, {-1.5f, 2.2f});
    } else {
        text.Character("Girl", {0, -2})
            .Goal("Girl", {0, 2})
            .Add("hazards", {{"sprite", "hazard_saw"}, {"position", {0, 0}}});
    }
    UseLevel(text.Text());
    Boot();
    if (hit.right) {
        Draw(Stroke({{-1.5f, -2.3f}, {1.5f, 2.1f}}));
        Draw(Stroke({{1.5f, -2.3f}, {-1.5f, 2.1f}}));
    } else {
        Draw(gameplaytest::OneGirlStroke());
    }
    const int bodies = hit.right ? 2 : 1;
    auto bursting = [&] {
        std::vector<int> playing;
        for (int i = 0; i < bodies; ++i)
            if (HitBurst(i)->isPlaying()) playing.push_back(i);
        return playing;
    };
    ASSERT_TRUE(h.RunUntil([&] { return !bursting().empty(); }, 4)) << hit.name;

    // In the very frame of the hit: the hurt animation, the bump, one burst where the boxes meet.
    EXPECT_FALSE(level().isWin) << hit.name;
    EXPECT_EQ(character(0).body()->spine->CurrentAnimation(0), "lose") << hit.name;
    EXPECT_EQ(Played(hit.sound), 1) << hit.name;
    ASSERT_EQ(bursting().size(), 1u) << hit.name << ": one burst for the one loss";
    engine::ParticleSystem* burst = HitBurst(bursting().front());
    EXPECT_EQ(burst->particleCount(), burst->burstCount) << hit.name;
    const engine::Vec3 at = burst->transform().position();
    GameObject* touched = hit.right ? character(1).body()->gameObject() : InLevel("ObsDeath");
    for (GameObject* side : {character(0).body()->gameObject(), touched})
        EXPECT_TRUE(side->GetComponent<engine::BoxCollider2D>()->bounds().Contains({at.x, at.y}))
            << hit.name << ": burst at (" << at.x << ", " << at.y << ") is off " << side->name;

    // It flies out and is over in well under a second; nothing bursts again.
    h.RunFor(burst->startLifetime + 0.05);
    for (int i = 0; i < bodies; ++i) EXPECT_FALSE(HitBurst(i)->IsAlive()) << hit.name;
    EXPECT_EQ(Played(hit.sound), 1) << hit.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, HitReactionTest,
                         ::testing::Values(Hit{"Saw", nullptr, &game::AudioManager::HitObs},
                                           Hit{"TwoCharacters", "BookBoy",
                                               &game::AudioManager::HitPlayer}),
                         [](const auto& info) { return std::string(info.param.name); });

// A goal vanishes with no effect when its character arrives.
TEST_F(FeelTest, AGoalVanishesWithNoEffectWhenItsCharacterArrives) {
    UseLevel(gameplaytest::kOneGirlLevel);
    Boot();
    GameObject* goal = InLevel("GoalGirl");
    auto* box = goal->GetComponent<engine::BoxCollider2D>();
    auto* sparkles =
        goal->GetComponent<game::ItemGoal>()->effect->GetComponent<engine::ParticleSystem>();
    Draw(gameplaytest::OneGirlStroke());
    // The arrival frame: the goal is taken, and stops taking contacts, but is still there.
    ASSERT_TRUE(h.RunUntil([&] { return !box->enabled; }, 4));
    EXPECT_TRUE(level().isWin);
    EXPECT_TRUE(goal->activeSelf());
    EXPECT_TRUE(sparkles->isPlaying());
    EXPECT_EQ(sparkles->particleCount(), sparkles->burstCount);
    EXPECT_EQ(sparkles->transform().position(), goal->transform.position());

    // It swells to 1.2 within 0.12 s, shrinks to nothing in the next 0.2 s, and is hidden at
    // its own size on the 20th frame counted from the arrival's.
    std::vector<float> scales{goal->transform.localScale.x};
    for (int frame = 2; frame <= 19; ++frame) {
        h.RunFrames(1);
        ASSERT_TRUE(goal->activeSelf()) << "frame " << frame;
        scales.push_back(goal->transform.localScale.x);
    }
    const auto peak = std::max_element(scales.begin(), scales.end());
    EXPECT_FLOAT_EQ(*peak, game::ItemGoal::kSwell);
    EXPECT_TRUE(std::is_sorted(scales.begin(), peak + 1));
    EXPECT_TRUE(std::is_sorted(peak, scales.end(), std::greater<float>()));
    EXPECT_NEAR(scales.back(), game::ItemGoal::kSwell / 12, 1e-4) << "one frame of shrinking left";
    h.RunFrames(1);
    EXPECT_FALSE(goal->activeSelf());
    EXPECT_EQ(goal->transform.localScale, (engine::Vec3{1, 1, 1}));
    EXPECT_TRUE(box->enabled);
    EXPECT_TRUE(sparkles->IsAlive()) << "the sparkles outlive the goal";
}

// A gate opens instantly.
TEST_F(FeelTest, AGateOpensInstantly) {
    UseLevel(LevelText()
                 .Character("Girl", {0, -2})
                 .Goal("Girl", {0, 2})
                 .Add("gates", {{"kind", "Girl"}, {"switch", {0, -0.5}}, {"barrier", {2, -3}}})
                 .Text());
    Boot();
    GameObject* barrier = InLevel("GateGirl/Barrier");
    auto* lock = InLevel("GateGirl/Switch")->GetComponent<game::GateLock>();
    ASSERT_NE(lock->bars, nullptr);
    GameObject* bars = lock->bars;
    engine::Transform& emblem = lock->emblem->transform;
    const engine::Vec3 emblemClosed = emblem.localPosition;
    EXPECT_FALSE(bars->activeSelf());
    Draw(gameplaytest::OneGirlStroke());

    // The switch's frame: nothing is stopped any more, and the bars start to sink.
    auto* box = barrier->GetComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(h.RunUntil([&] { return !box->enabled; }, 3));
    EXPECT_EQ(barrier->GetComponent<engine::SpriteRenderer>()->sprite, "gate_open");
    ASSERT_TRUE(bars->activeSelf());
    float y = bars->transform.localPosition.y, height = bars->transform.localScale.y;
    EXPECT_LT(y, 0);
    // They sink and flatten every frame for 0.45 s, and are gone on its 27th frame.
    for (int frame = 2; frame <= 26; ++frame) {
        h.RunFrames(1);
        ASSERT_TRUE(bars->activeSelf()) << "frame " << frame;
        EXPECT_LT(bars->transform.localPosition.y, y) << "frame " << frame;
        EXPECT_LT(bars->transform.localScale.y, height) << "frame " << frame;
        y = bars->transform.localPosition.y;
        height = bars->transform.localScale.y;
    }
    EXPECT_LT(bars->GetComponent<engine::SpriteRenderer>()->color.a, 0.2f);
    h.RunFrames(1);
    EXPECT_FALSE(bars->activeSelf());
    EXPECT_EQ(bars->transform.localPosition.y, lock->emblemOpen.y);
    EXPECT_FLOAT_EQ(bars->transform.localScale.y, game::GateLock::kBarsFlat);
    // The emblem has come down with them onto the open gate's foot.
    EXPECT_LT(lock->emblemOpen.y, emblemClosed.y);
    EXPECT_EQ(emblem.localPosition, lock->emblemOpen);
}

}  // namespace
