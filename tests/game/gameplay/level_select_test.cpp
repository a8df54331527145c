// The level list, played through the pointer: any of the first 50 levels again without touching
// the progress, the note past the last level made, and nothing reaching the level under it.
#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/gameplay/popup_level_select.h"
#include "game/gameplay/ui_manager.h"
#include "tests/game/economy/result_popups_fixture.h"

namespace {

using engine::GameObject;
using game::PopupType;
using gameplaytest::LevelText;

class LevelSelectTest : public economytest::ResultPopupTest {
  protected:
    // The list opened over the level, as the menu opens it, and settled.
    game::PopupLevelSelect& OpenList() {
        auto& list = Open<game::PopupLevelSelect>(PopupType::PopupLevelSelect);
        h.RunFor(0.5);
        return list;
    }
    GameObject* Entry(int level) {
        return popup->Find("Panel/Scroll/Content/Level " + std::to_string(level));
    }
    void TapOn(GameObject* obj) {
        ASSERT_NE(obj, nullptr);
        auto corners = obj->GetComponent<engine::RectTransform>()->GetWorldCorners();
        h.Tap((corners[0] + corners[2]) / 2);
    }
};

TEST_F(LevelSelectTest, ListsTheFirstFiftyLevelsWhateverTheLevelReached) {
    BootAt(3);
    game::PopupLevelSelect& list = OpenList();
    const auto& entries = list.Parent->children();
    ASSERT_EQ(entries.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        auto* entry = entries[std::size_t(i)]->GetComponent<game::LevelUI>();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->id, i + 1);
        EXPECT_EQ(entry->txtLevel->text, std::to_string(i + 1));
    }
    // Every entry is on the panel, where a finger can reach it.
    auto panel = popup->Find("Panel")->GetComponent<engine::RectTransform>()->GetWorldCorners();
    for (int level : {1, 5, 46, 50}) {
        auto c = Entry(level)->GetComponent<engine::RectTransform>()->GetWorldCorners();
        EXPECT_GE(c[0].x, panel[0].x);
        EXPECT_GE(c[0].y, panel[0].y);
        EXPECT_LE(c[2].x, panel[2].x);
        EXPECT_LE(c[2].y, panel[2].y);
    }
    // Opened again, it is built afresh rather than doubled.
    TapOn(popup->Find("Panel/ButtonClose"));
    h.RunFor(0.5);
    EXPECT_FALSE(PopupOpen(PopupType::PopupLevelSelect));
    list.SpawnLevel();
    h.RunFrames(1);
    EXPECT_EQ(list.Parent->children().size(), 50u);
}

TEST_F(LevelSelectTest, PlaysAnEarlierLevelAgainAndReturnsTheProgressUnchanged) {
    BootAt(3);
    OpenList();
    TapOn(Entry(5));
    h.RunFor(1.1);
    ASSERT_EQ(level().id, 5);
    EXPECT_EQ(level().txtLevel->text, "Level 5");
    PlaySolution();
    ASSERT_TRUE(h.RunUntil([&] { return VictoryOpen(); }, 8));
    h.RunFor(3.5);
    TapOn(game::PopupManager::Instance->FindPopup(PopupType::PopupVictory)
              ->Find("Panel/ButtonsHome/ButtonNext"));
    h.RunFor(1.1);
    EXPECT_EQ(Player().level, 3);
    EXPECT_EQ(Player().gold, game::PlayerData{}.gold);
    EXPECT_EQ(Logged("level_start_05"), 2u);  // played, then played once more on Next
}

TEST_F(LevelSelectTest, AnEarlierLevelStandsOnItsOwnChaptersPicture) {
    BootAt(10, 1);
    EXPECT_EQ(game::UIManager::Instance->background->sprite, "bg_chapter1");
    OpenList();
    TapOn(Entry(5));
    h.RunFor(1.1);
    ASSERT_EQ(level().id, 5);
    EXPECT_EQ(game::UIManager::Instance->background->sprite, "bg_chapter0");
}

TEST_F(LevelSelectTest, AnEntryPastTheLastLevelShowsTheNoteAndStartsNothing) {
    BootAt(3);
    OpenList();
    // Past the fixture's last level the entries are grey.
    auto face = [&](int level) {
        return Entry(level)->GetComponent<game::LevelUI>()->face->sprite;
    };
    EXPECT_EQ(face(2), "button_round_green");
    EXPECT_EQ(face(3), "button_round");
    EXPECT_EQ(face(9), "button_round_grey");
    TapOn(Entry(9));
    h.RunFor(1.1);
    EXPECT_TRUE(level().txtSoon->gameObject()->activeSelf());
    EXPECT_TRUE(level().players.empty());
    EXPECT_EQ(Logged("level_start_09"), 0u);
    EXPECT_EQ(Player().level, 3);
}

// What the finger does on the list stays on the list: the level under it neither draws, nor
// drops its guide, nor walks.
TEST_F(LevelSelectTest, StrokesOnTheListNeverReachTheLevelUnderIt) {
    // A Girl with a guide, and a second one whose path is already drawn.
    constexpr float kX = -1.8f;
    auto text = nlohmann::json::parse(
        LevelText()
            .Character("Girl", {kX, -2}, {{"lineTut", {{kX, -1.8}, {kX, 1.8}}}})
            .Character("Girl", {1.8f, -2})
            .Goal("Girl", {kX, 2})
            .Goal("Girl", {1.8f, 2})
            .Text());
    text["solution"][1]["stroke"][1] = {1.8, 2};  // each to her own goal
    UseLevel(text.dump());
    Boot(1);
    Draw(gameplaytest::Stroke({{1.8f, -1.8f}, {1.8f, 1.8f}}, 0.3f));
    ASSERT_TRUE(character(1).canMove);
    const int drawn = character(1).line->positionCount();
    OpenList();
    const int points = character(0).line->positionCount();
    Draw(gameplaytest::Stroke({{kX, -1.8f}, {kX, 1.8f}}, 0.3f));
    h.Tap(h.WorldToScreen({2.7f, 0}));  // on the shade: a release off every goal clears a path
    h.RunFor(4);
    EXPECT_EQ(character(0).line->positionCount(), points);
    EXPECT_TRUE(character(0).lineTut->activeSelf());
    EXPECT_FALSE(character(0).canMove);
    EXPECT_EQ(character(1).line->positionCount(), drawn);
    EXPECT_TRUE(character(1).canMove);
    EXPECT_EQ(level().count, 0);  // nobody walked, nothing was won
    EXPECT_EQ(level().id, 1);     // nor did a stroke pick an entry
}

}  // namespace
