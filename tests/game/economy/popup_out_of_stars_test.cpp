// The out-of-stars popup over the real menu: its one button leads to the chapter's buildings.
#include "game/economy/popup_out_of_stars.h"

#include <gtest/gtest.h>

#include "game/core/popup_manager.h"
#include "game/home/tab_main.h"
#include "tests/game/home/menu_fixture.h"

namespace {

using game::PopupType;

class OutOfStarsMenuTest : public hometest::MenuTest {};

TEST_F(OutOfStarsMenuTest, ItsButtonClosesItAndZoomsInOnTheBuildings) {
    OpenMenu({.level = 6, .chapterStars = {2}});
    h.RunFor(1.2);
    game::PopupManager::Instance->SpawnPopup(PopupType::PopupOutOfStars);
    h.RunFor(0.5);
    EXPECT_EQ(TextOf("PopupManager/PopupOutOfStars/Panel/TxtStars"),
              "Collect 3 stars to play the next chapter.");
    // Half a second is run before this tap and again after it, so the popup has come in when the
    // button is pressed and has gone when the state is read.
    Tap("PopupManager/PopupOutOfStars/Panel/ButtonOK");
    h.RunFor(0.5);
    EXPECT_FALSE(PopupOpen(PopupType::PopupOutOfStars));
    // Closing alone is not enough: the Play button must be hidden too, and the map's chapter root
    // must end at scale 0.8, compared with a small float tolerance.
    EXPECT_FALSE(Shown(kPlay));
    EXPECT_NEAR(Map().chapterRoot->transform.localScale.x, 0.8f, 1e-5f);
}

}  // namespace
