#include "game/core/save_notice.h"

#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using game::SaveNotice;

class SaveNoticeTest : public gameplaytest::GameplayTest {
  protected:
    void SetUp() override {
        UseLevel(gameplaytest::kOneGirlLevel, 2);
        Boot(1);
    }
    static bool ToastShown() {
        engine::GameObject* toast = engine::GameObject::FindPath("SaveNotice/Toast");
        return toast && toast->activeInHierarchy();
    }
    // A change that the store then fails to save at the frame's end.
    void RefusedSave() {
        h.settings.RefuseSaves(true);
        h.settings.SetInt(game::PlayerPrefManager::Music, 1);
        h.RunFrames(2);
    }
};

TEST_F(SaveNoticeTest, ARefusedSaveShowsAShortToastOnceWhilePlayGoesOnUnderIt) {
    h.RunFor(1);
    EXPECT_FALSE(ToastShown());

    RefusedSave();
    ASSERT_TRUE(ToastShown());
    auto* text =
        engine::GameObject::FindPath("SaveNotice/Toast/Message")->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, SaveNotice::kMessage);

    // The toast takes no input: the level is drawn and won under it.
    Draw(gameplaytest::OneGirlStroke());
    EXPECT_TRUE(ToastShown());
    ASSERT_TRUE(h.RunUntil([] { return VictoryOpen(); }, 10));
    h.RunFor(SaveNotice::kShowSeconds + 2 * SaveNotice::kFadeSeconds);
    EXPECT_FALSE(ToastShown()) << "still shown after its time";

    // Saving works again, then fails again later in the run: no second toast.
    h.settings.RefuseSaves(false);
    h.RunFrames(1);
    EXPECT_FALSE(h.settings.SaveFailing());
    RefusedSave();
    EXPECT_TRUE(h.settings.SaveFailing());
    EXPECT_FALSE(ToastShown());
}

TEST_F(SaveNoticeTest, TheToastGoesAfterItsTimeEvenWhileTheGameIsPaused) {
    engine::Time::timeScale = 0;
    RefusedSave();
    ASSERT_TRUE(ToastShown());
    h.RunFor(SaveNotice::kShowSeconds + SaveNotice::kFadeSeconds);
    EXPECT_TRUE(ToastShown());
    h.RunFor(SaveNotice::kFadeSeconds + 0.1);
    EXPECT_FALSE(ToastShown());
    engine::Time::timeScale = 1;
}

}  // namespace
