// The menu's opening, its play button, its automatic skin claim and the settings it opens.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "game/core/audio_manager.h"
#include "game/core/button_music.h"
#include "game/core/delegate_manager.h"
#include "game/core/popup_look.h"
#include "game/gameplay/game_manager.h"
#include "game/home/menu_links.h"
#include "game/home/tut_menu_manager.h"
#include "tests/game/home/menu_fixture.h"

namespace {

using hometest::MenuSave;
using hometest::MenuTest;

struct PlayLookCase {
    int level;
    bool hard;
};

// MenuTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class PlayLookTest : public MenuTest, public ::testing::WithParamInterface<PlayLookCase> {};

TEST_P(PlayLookTest, MenuStartLabelsPlayForTheLevelReachedAndForgetsAReplay) {
    OpenMenu({.level = GetParam().level});
    // The fixture set LevelCurrent to 3 before opening the menu, so 0 here proves that the menu's
    // start cleared it.
    EXPECT_EQ(Data().LevelCurrent, 0);
    EXPECT_EQ(Data().isLevelHard, GetParam().hard);
    const std::string label = "LEVEL " + std::to_string(GetParam().level);
    // The button has two labels and shows one of them. Level 5 shows TxtPlayHard with "LEVEL 5" on
    // button_hard; level 4 shows TxtPlay with "LEVEL 4" on button_green.
    const std::string shown = GetParam().hard ? "TxtPlayHard" : "TxtPlay";
    const std::string hidden = GetParam().hard ? "TxtPlay" : "TxtPlayHard";
    EXPECT_TRUE(Shown(std::string(kPlay) + "/" + shown));
    EXPECT_FALSE(Shown(std::string(kPlay) + "/" + hidden));
    EXPECT_EQ(TextOf(std::string(kPlay) + "/" + shown), label);
    EXPECT_EQ(Menu().btnPlay->sprite, GetParam().hard ? "button_hard" : "button_green");
}

// Levels 5 and 9 are in the authored hard list, 4 and 6 are not.
INSTANTIATE_TEST_SUITE_P(Levels, PlayLookTest,
                         ::testing::Values(PlayLookCase{4, false}, PlayLookCase{5, true},
                                           PlayLookCase{6, false}, PlayLookCase{9, true}));

TEST_F(MenuTest, PlayUnderTheCloudsLoadsTheLevelReachedOnce) {
    OpenMenu({.level = 4});  // a level that offers no skin over the play button
    EXPECT_EQ(h.audio.music(), "music_bg_default");  // the menu has its music too
    h.RunFor(1);                                     // the clouds open
    // Counted after the menu has opened, so the loads that led here are left out of the comparison
    // at the end.
    const int loads = h.runtime().sceneLoadCount();
    Tap(kPlay);
    Tap(kPlay);  // a second tap under the closing clouds changes nothing
    // The scene changes between 0.9 and 1.1 seconds after the taps. Checking both sides shows that
    // the load waits for the clouds.
    h.RunFor(0.9);
    EXPECT_EQ(h.runtime().activeScene(), "Menu");
    h.RunFor(0.2);
    EXPECT_EQ(h.runtime().activeScene(), "Gameplay");
    // Exactly one more load, although play was tapped twice.
    EXPECT_EQ(h.runtime().sceneLoadCount(), loads + 1);
    ASSERT_NE(game::GameManager::Instance, nullptr);
    // The level comes from the save, not from the 3 the fixture left in LevelCurrent.
    EXPECT_EQ(game::GameManager::Instance->id, 4);
}

TEST_F(MenuTest, SettingsSwitchesAreStoredShownAndMuteTheMusicAtOnce) {
    OpenMenu();
    h.RunFor(1);
    Tap("MenuCanvas/BarUI/ButtonSetting");
    h.RunFor(0.4);
    ASSERT_TRUE(PopupOpen(game::PopupType::PopupSetting));
    const std::string rows = "PopupManager/PopupSetting/Panel/";
    EXPECT_TRUE(Shown(rows + "RowSound/Switch/On"));
    EXPECT_FALSE(Shown(rows + "RowSound/Switch/Off"));

    int musicEvents = 0;
    bool mutedEvent = false;
    // A local class cannot use the test's local variables directly, so it reaches them through
    // pointers, which must be set before the listener is added to the event.
    struct Listener : engine::Behaviour {
        int* count;
        bool* muted;
        void Received(bool state) {
            ++*count;
            *muted = state;
        }
    };
    auto* listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
    listener->count = &musicEvents;
    listener->muted = &mutedEvent;
    game::DelegateManager::OnStateMusic.Add(listener, &Listener::Received);

    Tap(rows + "RowSound/Switch");
    // The stored value is inverted: 1 means switched off and 0 means on.
    EXPECT_EQ(Stored(game::PlayerPrefManager::Sound), 1);
    EXPECT_TRUE(Shown(rows + "RowSound/Switch/Off"));
    // The sound switch must not raise the music event; the count moves with the music switch
    // below.
    EXPECT_EQ(musicEvents, 0);
    Tap(rows + "RowMusic/Switch");
    EXPECT_EQ(Stored(game::PlayerPrefManager::Music), 1);
    EXPECT_EQ(musicEvents, 1);
    EXPECT_TRUE(mutedEvent);
    Tap(rows + "RowMusic/Switch");
    EXPECT_EQ(Stored(game::PlayerPrefManager::Music), 0);
    EXPECT_FALSE(mutedEvent);
    // The listener points at locals of this test, so it is taken off the event while they still
    // exist.
    game::DelegateManager::OnStateMusic.Remove(listener, &Listener::Received);

    Tap(rows + "ButtonClose");
    h.RunFor(0.3);
    EXPECT_FALSE(PopupOpen(game::PopupType::PopupSetting));
    // The popup manager must also count nothing as open, since an open popup holds back the menu's
    // automatic claim.
    EXPECT_EQ(game::PopupManager::Instance->statePP, 0);
    // The next menu shows what was stored.
    Reopen();
    h.RunFor(1);
    Tap("MenuCanvas/BarUI/ButtonSetting");
    h.RunFor(0.4);
    EXPECT_TRUE(Shown(rows + "RowSound/Switch/Off"));
    EXPECT_TRUE(Shown(rows + "RowMusic/Switch/On"));
}

// A stand-in for the skin-claim popup, so the menu's automatic claim has something to open.
class ClaimSkinTest : public MenuTest {
  protected:
    // The boot registers the game's own popup; the stand-in replaces it before the menu opens
    // again.
    void OpenMenu(const MenuSave& save = {}) {
        MenuTest::OpenMenu(save);
        engine::Resources::Register("Popups/PopupClaimSkin", [](engine::GameObject* parent) {
            return game::BuildPopupFrame(parent, "PopupClaimSkin", "New skin").popup;
        });
        // Counts the free claims instead of carrying them out.
        game::MenuLinks::ClaimSkinFree = [this](engine::GameObject*) { ++freeClaims; };
        Reopen();
    }
    // The registration is static and outlives the fixture, so it is removed for the tests that
    // follow.
    void TearDown() override { engine::Resources::Unregister("Popups/PopupClaimSkin"); }
    // Counts how often the unlock clip was played as a one-shot since the harness was created.
    int UnlockSounds() {
        return h.audio.Count(engine::HeadlessAudio::Kind::OneShot,
                             game::AudioManager::Instance->UnlockSkin);
    }
    int freeClaims = 0;
};

// A saved level and stored ClaimSkin value, with what the menu should then do: open the popup, and
// give the skin free.
struct ClaimCase {
    int level;
    int claimSkin;
    bool opens;
    bool free;
};

class ClaimCaseTest : public ClaimSkinTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimCaseTest, EveryFifthLevelOpensTheClaimAndLevelFiveGivesItFreeOnce) {
    const ClaimCase c = GetParam();
    // Written before the boot. OpenMenu does not set this key, so the value is still there when
    // the menu reads it.
    h.settings.SetInt(game::PlayerPrefManager::ClaimSkin, c.claimSkin);
    OpenMenu({.level = c.level});
    // The claim is due about half a second after the menu opens: still shut at 0.45 seconds,
    // decided by 0.55.
    h.RunFor(0.45);
    EXPECT_FALSE(PopupOpen(game::PopupType::PopupClaimSkin));
    h.RunFor(0.1);
    EXPECT_EQ(PopupOpen(game::PopupType::PopupClaimSkin), c.opens);
    EXPECT_EQ(freeClaims, c.free ? 1 : 0);
    // The flag follows the free claim, not the popup: level 10 opens the popup and leaves it
    // false.
    EXPECT_EQ(Menu().isEffectDone, c.free);
    EXPECT_EQ(UnlockSounds(), c.opens ? 1 : 0);
}

// Level 5 is free while ClaimSkin is 0 and merely opens the popup once it is 1. Level 10 opens
// without a free claim even at 0, and level 6 is no multiple of five, so nothing happens.
INSTANTIATE_TEST_SUITE_P(Levels, ClaimCaseTest,
                         ::testing::Values(ClaimCase{5, 0, true, true},
                                           ClaimCase{5, 1, true, false},
                                           ClaimCase{10, 0, true, false},
                                           ClaimCase{6, 0, false, false}));

// Three things block the claim and are lifted one at a time. Each wait is longer than the usual
// half second, so a closed popup means that the blocker held it, not that time was short.
TEST_F(ClaimSkinTest, TheClaimWaitsForTheWinEffectsTheTutorialAndOpenPopups) {
    OpenMenu({.level = 10, .isWin = true});
    game::TutMenuManager::Instance->isTutRunning = true;
    h.RunFor(3);
    EXPECT_FALSE(PopupOpen(game::PopupType::PopupClaimSkin));  // the win's effects run
    // Ends as soon as the win flag clears, which leaves the tutorial as the one blocker for the
    // next wait.
    ASSERT_TRUE(h.RunUntil([] { return !game::DataManager::isWin; }, 1));
    h.RunFor(1);
    EXPECT_FALSE(PopupOpen(game::PopupType::PopupClaimSkin));  // the tutorial runs
    // The settings open before the tutorial flag is cleared, so there is no frame in which nothing
    // blocks the claim.
    Menu().ButtonSetting();
    game::TutMenuManager::Instance->isTutRunning = false;
    h.RunFor(1);
    EXPECT_FALSE(PopupOpen(game::PopupType::PopupClaimSkin));  // the settings are open
    Tap("PopupManager/PopupSetting/Panel/ButtonClose");
    // Two frames are enough: once the last blocker goes, the claim does not start another
    // half-second wait.
    h.RunFrames(2);
    EXPECT_TRUE(PopupOpen(game::PopupType::PopupClaimSkin));
}

// The settings asked for twice while open still close with one tap, and the claim then opens.
TEST_F(ClaimSkinTest, TheClaimOpensAfterTheSettingsWereOpenedTwiceAndClosedOnce) {
    OpenMenu({.level = 10});
    Menu().ButtonSetting();
    h.RunFor(0.1);
    // If this second call counted as another open popup, the single close below would leave one
    // counted and the claim would never come.
    Menu().ButtonSetting();
    h.RunFor(1);
    EXPECT_FALSE(PopupOpen(game::PopupType::PopupClaimSkin));
    Tap("PopupManager/PopupSetting/Panel/ButtonClose");
    h.RunFrames(2);
    EXPECT_TRUE(PopupOpen(game::PopupType::PopupClaimSkin));
}

TEST_F(MenuTest, WithoutTheSkinClaimTemplateLevelFiveOpensNothing) {
    OpenMenu({.level = 5});
    // Removed after the boot, which registers the template, and before the reopening, so the new
    // menu finds none. Level 5 would otherwise open the popup and give the skin free.
    engine::Resources::Unregister("Popups/PopupClaimSkin");
    Reopen();
    h.RunFor(2);
    EXPECT_EQ(game::PopupManager::Instance->statePP, 0);
    // With no popup to open, the free claim must not be marked as done either.
    EXPECT_FALSE(Menu().isEffectDone);
}

}  // namespace
