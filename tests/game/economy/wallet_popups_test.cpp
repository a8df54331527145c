// The out-of-stars message and the gold glitter, on the bare runtime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_manager.h"
#include "game/economy/effect_gold.h"
#include "game/economy/popup_out_of_stars.h"
#include "tests/game/core/core_fixture.h"

namespace {

using engine::GameObject;
using game::PopupType;

// One opening of the message: the target comes from starCollect and chapter, and the message asks
// for that target minus stars. In remote_targets the list "3,4" is read for chapter 1, so the
// target is 4, and with 1 star earned 3 are missing.
struct StarsCase {
    const char* name;
    const char* starCollect;  // stored remote targets; "" for the defaults
    int chapter;
    int stars;  // already earned in that chapter
    const char* message;
};

class OutOfStarsTest : public coretest::CoreTest,
                       public ::testing::WithParamInterface<StarsCase> {};

TEST_P(OutOfStarsTest, TellsTheStarsStillMissingEachTimeItOpens) {
    const StarsCase& c = GetParam();
    // The stored values go in before the DataManager is created, so whatever it reads while
    // starting up is already there.
    store.SetString(game::PlayerPrefManager::StarCollect, c.starCollect);
    store.SetInt(game::PlayerPrefManager::ChapterUnlock, c.chapter);
    store.SetInt(game::PlayerPrefManager::InternetOn, 1);
    GameObject::Create("DataManager")->AddComponent<game::DataManager>();
    game::DataManager::Instance->listChapterData.at(std::size_t(c.chapter)).star = c.stars;
    game::PopupManager* manager = game::PopupManager::Create();
    Frames(1);
    GameObject* obj = manager->SpawnPopupResult(PopupType::PopupOutOfStars);
    ASSERT_NE(obj, nullptr);
    auto* popup = obj->GetComponent<game::PopupOutOfStars>();
    EXPECT_EQ(popup->txtStars->text, c.message);

    popup->ExitDialog();
    EXPECT_EQ(manager->statePP, 0);
    Seconds(0.5);
    // A star built meanwhile: the next opening says one fewer.
    game::DataManager::Instance->listChapterData.at(std::size_t(c.chapter)).star += 1;
    manager->SpawnPopup(PopupType::PopupOutOfStars);
    // One star more has been earned, so the number drops by one: with "3,4", chapter 1 and 1 star
    // it is 4 - 1 - 1 = 2. The check reads the first popup pointer, so it also needs the manager
    // to reopen that same object.
    EXPECT_EQ(popup->txtStars->text,
              game::PopupOutOfStars::MissingText(game::DataManager::Instance->MissionStarChap() -
                                                 c.stars - 1));
    EXPECT_NE(popup->txtStars->text, c.message);
}

INSTANTIATE_TEST_SUITE_P(Chapters, OutOfStarsTest,
                         ::testing::Values(StarsCase{"first_chapter_defaults", "", 0, 2,
                                                     "Collect 3 stars to play the next chapter."},
                                           StarsCase{"remote_targets", "3,4", 1, 1,
                                                     "Collect 3 stars to play the next chapter."}),
                         [](const auto& info) { return std::string(info.param.name); });

class EffectGoldTest : public coretest::CoreTest {};

// The reading is taken once at the start and then after each second, which makes the turn order
// and the wrap from the last effect to the first visible.
TEST_F(EffectGoldTest, ShowsOneEffectASecondInTurnAndStartsOverWhenShownAgain) {
    GameObject* obj = GameObject::Create("Glitter");
    auto* glitter = obj->AddComponent<game::EffectGold>();
    for (int i = 0; i < 3; ++i) {
        GameObject* e = GameObject::Create("Sparkle" + std::to_string(i), obj);
        e->SetActive(false);
        glitter->listEffects.push_back(e);
    }
    // One character per effect in list order, so "010" means that just the second is lit.
    auto shown = [glitter] {
        std::string s;
        for (GameObject* e : glitter->listEffects) s += e->activeSelf() ? '1' : '0';
        return s;
    };
    // The component was added while its list was still empty. Switching the object off and on
    // starts it again with the three sparkles in place.
    obj->SetActive(false);
    obj->SetActive(true);
    std::vector<std::string> seen{shown()};
    for (int second = 0; second < 4; ++second) {
        Seconds(1);
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"100", "010", "001", "100", "010"}));

    // The last reading was "010", so carrying on would give "001" next. Getting "100" before
    // another frame runs shows that enabling the object restarts the turn by itself.
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_EQ(shown(), "100");
    Seconds(1);
    EXPECT_EQ(shown(), "010");
}

}  // namespace
