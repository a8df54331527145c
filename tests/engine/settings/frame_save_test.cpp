// The runtime saves both stores once, at the very end of each frame, so whatever one frame wrote
// (in updates, end-of-frame waits, destroys or the next scene's start) is saved together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/routine/routine.h"
#include "engine/settings/memory_settings.h"

namespace {

using engine::MemorySettings;
using engine::Settings;

// Keeps the order in which the store lists its entries, so comparing with a literal list checks
// the order as well as the content.
std::vector<std::string> Keys(const std::vector<Settings::Entry>& entries) {
    std::vector<std::string> keys;
    for (const auto& entry : entries) keys.push_back(entry.key);
    return keys;
}

// Writes a key of its own name at each place in the frame where game code runs.
class Writer : public engine::Behaviour {
  public:
    void Awake() override { Store().SetInt("awake", 1); }
    void Update() override {
        Store().SetInt("update", Store().GetInt("update") + 1);
        // Each update starts a fresh routine, which goes on past its co_await only at the end of
        // the frame, so its write lands later than the update's own.
        StartRoutine(AtEndOfFrame());
        engine::Runtime::Current().nativePrefs().SetString("prefs", "x");
    }
    void OnDestroy() override { Store().SetInt("destroyed", 1); }

  private:
    static Settings& Store() { return engine::Runtime::Current().settings(); }
    engine::Routine AtEndOfFrame() {
        co_await engine::EndOfFrame();
        Store().SetInt("end_of_frame", 1);
    }
};

class FrameSaveTest : public ::testing::Test {
  protected:
    MemorySettings settings;
    MemorySettings prefs;
    // Declared after the stores it points to, so it is destroyed before them.
    engine::Runtime runtime{engine::Platform{&settings, &prefs}};
};

TEST_F(FrameSaveTest, AFramesWritesAreSavedTogetherAtItsVeryEnd) {
    runtime.RegisterScene("Next", [] { engine::GameObject::Create("B")->AddComponent<Writer>(); });
    engine::GameObject* first = engine::GameObject::Create("A");
    first->AddComponent<Writer>();
    runtime.Step(1.0 / 60);
    EXPECT_EQ(settings.Commits(), 1);
    EXPECT_EQ(Keys(settings.Committed()),
              (std::vector<std::string>{"awake", "end_of_frame", "update"}));
    EXPECT_EQ(prefs.Commits(), 1);

    // Every write of the second frame passes through here; a count of 2 at that moment would mean
    // a save had come before the last write.
    settings.onWrite = [&](const std::string&) {
        EXPECT_EQ(settings.Commits(), 1) << "saved in the middle of the frame";
    };
    engine::Destroy(first);
    runtime.RequestScene("Next");
    runtime.Step(1.0 / 60);
    settings.onWrite = nullptr;
    EXPECT_EQ(settings.Commits(), 2);
    // The counter starts from 0 and grows by one per update: 1 after the first frame, 2 now, so
    // just one Writer updated in the second frame.
    EXPECT_EQ(settings.GetInt("update"), 2);
    EXPECT_TRUE(settings.HasKey("destroyed"));
    EXPECT_EQ(Keys(settings.Committed()), Keys(settings.All()));

    // A frame that writes nothing saves nothing.
    engine::Destroy(engine::GameObject::FindPath("B"));
    // Removing B may still write during this step, so the baseline is read after it; the next
    // step, with no Writer left, is the quiet one.
    runtime.Step(1.0 / 60);
    const int commits = settings.Commits();
    runtime.Step(1.0 / 60);
    EXPECT_EQ(settings.Commits(), commits);
}

TEST_F(FrameSaveTest, ARefusedSaveIsKeptShownAsFailingAndSavedByALaterFrame) {
    settings.SetInt("level", 2);
    runtime.Step(1.0 / 60);
    settings.RefuseSaves(true);
    settings.SetInt("level", 3);
    settings.SetInt("gold", 100);
    runtime.Step(1.0 / 60);
    EXPECT_TRUE(settings.SaveFailing());
    EXPECT_EQ(settings.GetInt("level"), 3);
    // The refused frame changed the live values only: level reads 3, while the committed copy
    // still lacks gold.
    EXPECT_EQ(Keys(settings.Committed()), (std::vector<std::string>{"level"}));
    EXPECT_FALSE(prefs.SaveFailing());

    settings.RefuseSaves(false);
    // Nothing new is written here, so gold can reach the committed copy only from the changes kept
    // since the refusal.
    runtime.Step(1.0 / 60);
    EXPECT_FALSE(settings.SaveFailing());
    EXPECT_EQ(Keys(settings.Committed()), (std::vector<std::string>{"gold", "level"}));
}

}  // namespace
