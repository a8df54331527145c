/*
 * Checks a queue of delayed callbacks: Post stores a callback with its owner and a delay counted
 * in pumps, Pump runs the ones that are due, and Drop removes an owner's.
 */
#include "sdk/callback_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CallbackQueue, RunsNothingInsidePostAndKeepsPostingOrderPerFrame) {
    sdk::CallbackQueue queue;
    std::vector<std::string> ran;
    int owner = 0;
    queue.Post(
        &owner, [&] { ran.push_back("a3"); }, 3);
    queue.Post(&owner, [&] { ran.push_back("b1"); });
    queue.Post(
        &owner, [&] { ran.push_back("c0"); }, 0);  // never in the same frame
    queue.Post(
        &owner, [&] { ran.push_back("d3"); }, 3);
    EXPECT_TRUE(ran.empty());

    // b1 gives no delay and runs in the first pump together with c0, whose delay of 0 acts as 1.
    // By the third pump a3 and d3 are due, in posting order.
    queue.Pump();
    EXPECT_EQ(ran, (std::vector<std::string>{"b1", "c0"}));
    queue.Pump();
    EXPECT_EQ(ran.size(), 2u);
    queue.Pump();
    EXPECT_EQ(ran, (std::vector<std::string>{"b1", "c0", "a3", "d3"}));
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(CallbackQueue, CallbackPostedWhilePumpingWaitsForTheNextPump) {
    sdk::CallbackQueue queue;
    int owner = 0;
    int inner = 0;
    // Work posted during a pump waits for the next one, so a callback that posts again cannot keep
    // a single pump running for ever.
    queue.Post(&owner, [&] { queue.Post(&owner, [&] { ++inner; }); });
    queue.Pump();
    EXPECT_EQ(inner, 0);
    queue.Pump();
    EXPECT_EQ(inner, 1);
}

TEST(CallbackQueue, DropForgetsAnOwnersCallbacksEvenLaterInTheRunningPump) {
    sdk::CallbackQueue queue;
    int gone = 0;
    int kept = 0;
    std::vector<std::string> ran;
    queue.Post(&kept, [&] {
        ran.push_back("kept");
        queue.Drop(&gone);  // e.g. a service destroyed by an earlier callback of this frame
    });
    // Due in the same pump, yet it must not run, because the callback before it drops its owner.
    queue.Post(&gone, [&] { ran.push_back("gone, same frame"); });
    queue.Post(
        &gone, [&] { ran.push_back("gone, later"); }, 2);
    queue.Post(
        &kept, [&] { ran.push_back("kept, later"); }, 2);
    queue.Pump();
    queue.Pump();
    EXPECT_EQ(ran, (std::vector<std::string>{"kept", "kept, later"}));
}

}  // namespace
