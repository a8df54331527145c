#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/manual_clock.h"
#include "engine/settings/memory_settings.h"
#include "game/boot.h"
#include "tests/support/fakes/fake_services.h"

namespace servicestest {

// An in-memory store that also keeps the order of its writes.
class RecordingSettings : public engine::MemorySettings {
  public:
    std::vector<std::string> writes;

    void SetInt(const std::string& key, int value) override {
        writes.push_back(key);
        MemorySettings::SetInt(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        writes.push_back(key);
        MemorySettings::SetString(key, value);
    }
};

// One device across any number of launches: its store, clock, network and the outside services
// (notifications outlive the app there) stay; each launch is a new runtime with fresh statics.
class ServicesTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        game::ResetStatics();
        fakes = testsupport::MakeFakeServices();
    }
    void TearDown() override {
        runtime.reset();
        game::ResetStatics();
    }

    // A new process on the same device, with the services handed over as the boot does.
    void Launch() {
        runtime.reset();
        game::ResetStatics();
        runtime.emplace(engine::Platform{&store, &prefs, &clock, &device});
        game::SetGameServices(&fakes.services);
    }

    template <class T>
    T* Create(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    // Frames as the front end runs them: the services' answers, the frame, then the clock.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            fakes.services.Pump();
            runtime->Step(kFrame);
            clock.Advance(kFrame);
        }
    }

    RecordingSettings store;
    engine::MemorySettings prefs;
    engine::ManualClock clock{engine::LocalDateTime{2026, 12, 22, 8, 30, 0}};
    engine::Device device;
    testsupport::FakeServices fakes;
    std::optional<engine::Runtime> runtime;
};

}  // namespace servicestest
