// A player action that changes several saved keys is saved all or nothing: a game killed right
// after any one of its writes must reload with level, gold and chapter progress that agree.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "game/core/chapter_data.h"
#include "game/core/player_data.h"
#include "game/core/player_pref_manager.h"
#include "game/economy/popup_lose.h"
#include "game/economy/popup_victory.h"
#include "tests/game/economy/result_popups_fixture.h"

namespace {

using economytest::ResultPopupTest;
using game::PlayerPrefManager;
using game::PopupType;

// The part of a save that one action changes together.
struct Progress {
    int level = 0;
    double gold = 0;
    int chapterLevel = 0;
    int chapterPieces = 0;
    int freeSkipUsed = 0;

    bool operator==(const Progress&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Progress& p) {
        return out << "{level " << p.level << ", gold " << p.gold << ", chapter level "
                   << p.chapterLevel << ", pieces " << p.chapterPieces << ", free skip used "
                   << p.freeSkipUsed << "}";
    }
};

// Reads the saved entries as the next launch would.
Progress Reload(const std::vector<engine::Settings::Entry>& saved) {
    game::PlayerData player;
    game::ChapterData chapter;
    Progress p;
    for (const auto& entry : saved) {
        if (entry.key == PlayerPrefManager::PlayerData) game::FromJson(entry.textValue, player);
        if (entry.key == PlayerPrefManager::ChapterDataKey(0))
            game::FromJson(entry.textValue, chapter);
        if (entry.key == PlayerPrefManager::TutSkip) p.freeSkipUsed = int(entry.intValue);
    }
    p.level = player.level;
    p.gold = player.gold;
    p.chapterLevel = chapter.level;
    p.chapterPieces = chapter.piecesUnlock;
    return p;
}

class ActionSaveTest;

struct ActionCase {
    const char* name;
    int level;                      // the level reached at boot
    bool freeSkipUsed;              // before the action
    void (ActionSaveTest::*act)();  // from the result popup's opening to the next level's load
    Progress after;                 // the save once the action is done
};

class ActionSaveTest : public ResultPopupTest, public ::testing::WithParamInterface<ActionCase> {
  public:
    void TapNextOfAWin() {
        popup = Open<game::PopupVictory>(PopupType::PopupVictory).gameObject();
        h.RunFor(4);  // the buttons have come in
        ASSERT_TRUE(h.TapObject("PopupManager/PopupVictory/Panel/ButtonsHome/ButtonNext"));
    }
    void FreeSkip() {
        OpenLose();
        ASSERT_TRUE(Click(popup, kSkip));
    }
    void AdvertSkip() {
        OpenLose();
        h.fakes.ads->ready = true;
        ASSERT_TRUE(Click(popup, kSkip));
        h.RunFor(1);
        h.fakes.ads->ReportRewardReceived();
        h.fakes.ads->ReportClosed(2);
    }

  private:
    static constexpr const char* kSkip = "Panel/ButtonSkip";
    void OpenLose() {
        popup = Open<game::PopupLose>(PopupType::PopupLose).gameObject();
        h.RunFrames(1);
    }
};

TEST_P(ActionSaveTest, AKillAfterAnyWriteOfTheActionReloadsAgreeingProgress) {
    BootAt(GetParam().level);
    if (GetParam().freeSkipUsed) h.settings.SetInt(PlayerPrefManager::TutSkip, 1);
    h.settings.Flush();
    const Progress before = Reload(h.settings.Committed());
    std::vector<Progress> killedAfterWrite;
    h.settings.onWrite = [&](const std::string&) {
        killedAfterWrite.push_back(Reload(h.settings.Committed()));
    };
    (this->*GetParam().act)();
    h.RunFor(1.5);  // the action's saves are done and the next level is in
    h.settings.onWrite = nullptr;

    EXPECT_EQ(Reload(h.settings.Committed()), GetParam().after);
    EXPECT_GE(killedAfterWrite.size(), 2u) << "the action writes more than one key";
    for (std::size_t i = 0; i < killedAfterWrite.size(); ++i) {
        EXPECT_TRUE(killedAfterWrite[i] == before || killedAfterWrite[i] == GetParam().after)
            << "killed after write " << i + 1 << ": " << killedAfterWrite[i] << ", neither "
            << before << " nor " << GetParam().after;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ActionSaveTest,
    ::testing::Values(
        ActionCase{"WinsNext", 1, false, &ActionSaveTest::TapNextOfAWin, {2, 100, 1, 1, 0}},
        ActionCase{"FreeSkip", 2, false, &ActionSaveTest::FreeSkip, {3, 0, 1, 1, 1}},
        ActionCase{"AdvertSkip", 2, true, &ActionSaveTest::AdvertSkip, {3, 0, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
