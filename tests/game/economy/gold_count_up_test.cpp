#include "game/economy/gold_count_up.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "tests/game/core/core_fixture.h"

namespace {

struct CountCase {
    const char* start;  // the figure's text
    int amount;
    std::vector<std::string> shown;  // each change of the figure, in order
};

class GoldCountUpTest : public coretest::CoreTest,
                        public ::testing::WithParamInterface<CountCase> {};

// Runs on a behaviour of its own, as a popup does.
class Owner : public engine::Behaviour {};

TEST_P(GoldCountUpTest, CountsInTenStepsThenTheRemainderAndSettlesTheIcon) {
    const CountCase& c = GetParam();
    auto* owner = engine::GameObject::Create("Owner")->AddComponent<Owner>();
    auto* figure = engine::GameObject::Create("Figure")->AddComponent<engine::Text>();
    figure->text = c.start;
    engine::GameObject* icon = engine::GameObject::Create("Icon");
    engine::GameObject* effect = engine::GameObject::Create("Effect");
    Frames(1);
    owner->StartRoutine(game::CountUpGold({figure, icon, effect}, c.amount));

    std::vector<std::string> shown;
    std::string last = figure->text;
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        if (figure->text != last) shown.push_back(last = figure->text);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_FLOAT_EQ(icon->transform.localScale.x, 0.6f);
    EXPECT_FALSE(effect->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, GoldCountUpTest,
    ::testing::Values(
        // 25: ten steps of 2, then the 5 left over after the last one.
        CountCase{"0", 25, {"2", "4", "6", "8", "10", "12", "14", "16", "18", "20", "25"}},
        // Under ten: nine steps show nothing new, the remainder comes at the end.
        CountCase{"40", 7, {"47"}},
        // A figure that is not a number counts from 0.
        CountCase{"lots", 30, {"3", "6", "9", "12", "15", "18", "21", "24", "27", "30"}}));

}  // namespace
