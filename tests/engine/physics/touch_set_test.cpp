#include "engine/physics/touch_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace {
using namespace engine;

// Steps that each find a random share of a pool of pairs, checked against a plain set: Mark must
// tell exactly the pairs the previous step did not find, and EndStep must keep exactly those this
// step found. A small pool keeps the table at its smallest, where runs often wrap round its end;
// the larger ones grow it within a step and shrink it again.
struct ChurnCase {
    const char* name;
    int pool;  // distinct pairs to draw from
    int steps;
};

class TouchSetChurnTest : public ::testing::TestWithParam<ChurnCase> {};

TEST_P(TouchSetChurnTest, MarksExactlyThePairsNewToEachStep) {
    const ChurnCase& c = GetParam();
    std::mt19937 rng(5);
    std::uniform_int_distribution<std::uint32_t> slot(0, 3 * std::uint32_t(c.pool));
    std::set<std::uint64_t> pool;
    while (pool.size() < std::size_t(c.pool)) {
        std::uint32_t a = slot(rng), b = slot(rng);
        if (a != b) pool.insert(TouchSet::Key(std::min(a, b), std::max(a, b)));
    }
    const std::vector<std::uint64_t> keys(pool.begin(), pool.end());
    std::uniform_real_distribution<double> share(0, 1);
    TouchSet set;
    std::set<std::uint64_t> before;
    for (int step = 0; step < c.steps; ++step) {
        // Every tenth step finds nothing or everything; the others a share of the pool.
        const double found = step % 10 == 4 ? 0 : step % 10 == 7 ? 1 : share(rng);
        std::vector<std::uint64_t> now;
        for (std::uint64_t k : keys)
            if (share(rng) < found) now.push_back(k);
        std::shuffle(now.begin(), now.end(), rng);
        set.Reserve(now.size());
        for (std::uint64_t k : now)
            ASSERT_EQ(set.Mark(k), !before.count(k)) << c.name << ", step " << step;
        set.EndStep();
        ASSERT_EQ(set.size(), now.size()) << c.name << ", step " << step;
        before = std::set<std::uint64_t>(now.begin(), now.end());
    }
    set.EndStep();  // a step that finds nothing leaves nothing, in little memory
    EXPECT_EQ(set.size(), 0u);
    EXPECT_LE(set.bytes(), 64 * sizeof(std::uint64_t));
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchSetChurnTest,
                         ::testing::Values(ChurnCase{"Six", 6, 3000}, ChurnCase{"Forty", 40, 2000},
                                           ChurnCase{"Thousands", 5000, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TouchSetTest, ClearForgetsEveryPair) {
    TouchSet set;
    for (std::uint32_t k = 0; k < 100; ++k) set.Mark(TouchSet::Key(k, k + 1));
    set.EndStep();
    set.Clear();
    EXPECT_EQ(set.size(), 0u);
    EXPECT_TRUE(set.Mark(TouchSet::Key(3, 4))) << "touching before the clear is new after it";
}

}  // namespace
