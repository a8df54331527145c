#pragma once
// A bare runtime for the shared-services behaviours: an in-memory store, a device whose network
// a test switches, recorded audio, the popup templates and clips registered, fixed frames.
#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/headless_audio.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/settings/memory_settings.h"
#include "game/boot.h"
#include "game/core/core_content.h"
#include "game/economy/result_popup_templates.h"
#include "game/economy/wallet_templates.h"

namespace coretest {

class CoreTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        game::ResetStatics();
        runtime.emplace(engine::Platform{&store, &store, nullptr, &device, &audio});
        game::RegisterCoreContent();
        game::RegisterResultPopupTemplates();  // the popups every scene shows
        game::RegisterWalletTemplates();
    }
    void TearDown() override {
        runtime.reset();
        game::ResetStatics();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime->Step(kFrame, pointer);
    }
    // Rounded, so Seconds(1) is exactly 60 frames.
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
    void Press(engine::Vec2 screen) {
        pointer = {true, screen};
        Frames(1);
    }
    void Release() {
        pointer.held = false;
        Frames(1);
    }

    engine::MemorySettings store;
    engine::Device device;
    engine::HeadlessAudio audio;
    engine::PointerState pointer;
    std::optional<engine::Runtime> runtime;
};

}  // namespace coretest
