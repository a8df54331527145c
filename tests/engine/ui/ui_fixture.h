#pragma once
// A runtime with one reference-sized canvas and pointer helpers that step real frames.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ui_test {

class UiTest : public ::testing::Test {
  protected:
    void TearDown() override { engine::EventSystem::Reset(); }

    engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        engine::GameObject* obj = engine::CreateUIObject(name);
        obj->AddComponent<engine::Canvas>()->sortingOrder = order;
        return obj;
    }

    // An image of `size` whose centre is `pos` from the centre of its parent.
    engine::GameObject* MakeImage(const std::string& name, engine::GameObject* parent,
                                  engine::Vec2 pos, engine::Vec2 size) {
        engine::GameObject* obj = engine::CreateUIObject(name, parent);
        auto* rt = obj->GetComponent<engine::RectTransform>();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        obj->AddComponent<engine::Image>();
        return obj;
    }

    // A button that counts its clicks in `clicks`, when given.
    engine::Button* MakeButton(const std::string& name, engine::GameObject* parent,
                               engine::Vec2 pos, engine::Vec2 size, int* clicks = nullptr) {
        auto* button = MakeImage(name, parent, pos, size)->AddComponent<engine::Button>();
        if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    void Press(engine::Vec2 p) { runtime.Step(1.0 / 60, engine::PointerState{true, p}); }
    void Release(engine::Vec2 p) { runtime.Step(1.0 / 60, engine::PointerState{false, p}); }
    void Tap(engine::Vec2 p) {
        Press(p);
        Release(p);
    }

    engine::Platform platform;
    engine::Runtime runtime{platform};
};

// A point or size equal to `expected` to a thousandth of a pixel.
inline void ExpectVec(engine::Vec2 actual, engine::Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// At the default 1080 × 1920 screen, the canvas centre in screen pixels.
constexpr engine::Vec2 kCentre{540, 960};

}  // namespace ui_test
