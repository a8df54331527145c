#pragma once
// A runtime stepped at the headless fixed step, with one object to animate.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace tween_test {

constexpr double kStep = 1.0 / 60;
constexpr float kNear = 1e-4f;

class TweenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetAssertCount();
        box = engine::GameObject::Create("Box");
    }
    // Steps frames until `target` frames have run in this test.
    void RunTo(int target) {
        while (frame < target) {
            runtime.Step(kStep);
            ++frame;
        }
    }
    float X() const { return box->transform.localPosition.x; }

    engine::Platform platform;
    engine::Runtime runtime{platform};
    engine::GameObject* box = nullptr;
    int frame = 0;
};

}  // namespace tween_test
