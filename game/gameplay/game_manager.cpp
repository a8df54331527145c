/*
 * Runs a level from its start to its outcome. Start chooses the level, switches on its template
 * and gathers the players; the game state event then decides the outcome, and a routine waits,
 * passes through an interstitial and opens the victory or lose popup. NextLevel writes the win to
 * the player and chapter records. These steps share `id`, the outcome flags and `players`, which
 * the player queries at the end read.
 */
#include "game/gameplay/game_manager.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/object_ref.h"
#include "engine/core/runtime.h"
#include "engine/render/line_renderer.h"
#include "engine/settings/settings.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/delegate_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_manager.h"
#include "game/core/record_limits.h"
#include "game/gameplay/gameplay_sound.h"
#include "game/gameplay/level_soon.h"
#include "game/gameplay/level_special.h"
#include "game/gameplay/player.h"
#include "game/gameplay/player_collider.h"
#include "game/gameplay/ui_manager.h"
#include "game/pieces/piece_rule.h"
#include "game/services/ads_manager.h"
#include "game/services/log_event_firebase.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

constexpr engine::Color kLabelHard{255 / 255.0f, 30 / 255.0f, 0, 1};
constexpr engine::Color kLabelNormal{52 / 255.0f, 224 / 255.0f, 58 / 255.0f, 1};
// Named start events are logged for the first levels only.
constexpr int kLastNamedStart = 20;

// The played level and its time go with the result events; without a level controller the
// analytics fall back to the level reached.
int PlayedLevel() {
    if (GameManager::Instance) return GameManager::Instance->id;
    // With no saved data either, the level is the one a fresh PlayerData starts with.
    return DataManager::Instance ? DataManager::Instance->playerData.level : PlayerData{}.level;
}

double PlayTime() {
    return GameManager::Instance ? double(GameManager::Instance->time) : 0.0;
}

}  // namespace

void GameManager::Awake() {
    time = 0;
    Instance = this;
    // The analytics reach the level through these two function pointers, which OnDestroy and
    // ResetStatics clear again.
    LogEventFirebase::playedLevel = PlayedLevel;
    LogEventFirebase::playTime = PlayTime;
}

void GameManager::OnDestroy() {
    // A newer manager may already have taken Instance and the analytics hooks, and the old one's
    // destruction must not clear them.
    if (Instance != this) return;
    Instance = nullptr;
    LogEventFirebase::playedLevel = nullptr;
    LogEventFirebase::playTime = nullptr;
}

void GameManager::ResetStatics() {
    Instance = nullptr;
    LogEventFirebase::playedLevel = nullptr;
    LogEventFirebase::playTime = nullptr;
}

void GameManager::OnEnable() {
    DelegateManager::dlgGameState += {this, &GameManager::GameState};
    DelegateManager::dlgCanMove += {this, &GameManager::ReceivedMove};
    DelegateManager::dlgFinishGoals.Add(this, &GameManager::ReceivedFinish);
}

void GameManager::OnDisable() {
    DelegateManager::dlgGameState -= {this, &GameManager::GameState};
    DelegateManager::dlgCanMove -= {this, &GameManager::ReceivedMove};
    DelegateManager::dlgFinishGoals.Remove(this, &GameManager::ReceivedFinish);
}

void GameManager::Start() {
    DataManager* data = DataManager::Instance;
    // In debug mode or without saved data the preset `id` stands, and no template is switched on
    // here.
    int shown = id;
    bool playing = true;
    if (!isDebug && data) {
        // A level picked from the list is played even by a player past the last level.
        shown = LevelToShow();
        // Levels count from 1: with 30 templates, 1 to 30 are played, while 0 and 31 go to
        // ShowSoon.
        playing = shown >= 1 && shown <= int(listLevels.size());
        if (playing) {
            id = shown;
            if (engine::GameObject* level = listLevels[id - 1]) {
                WireIntro(level);
                level->SetActive(true);
            }
        }
    }
    if (txtLevel) {
        txtLevel->text = "Level " + std::to_string(shown);
        txtLevel->color = data && data->isLevelHard ? kLabelHard : kLabelNormal;
    }
    // Leaves before players are gathered and start events are logged, since no level is being
    // played.
    if (!playing) {
        ShowSoon(shown);
        return;
    }
    // Comes after the template is switched on, the same order LoadLevel keeps.
    AddPlayers();
    if (RemoteConfigManager::Instance) RemoteConfigManager::Instance->LogEventStart(id);
    if (id <= kLastNamedStart)
        RemoteConfigManager::Log(RemoteConfigManager::LevelEventName("level_start_", id));
}

int GameManager::LevelToShow() {
    const DataManager* data = DataManager::Instance;
    if (!data) return 0;
    // A LevelCurrent of 0 means that none was picked: with 5 picked and 12 reached it shows 5,
    // with 0 it shows 12.
    return data->LevelCurrent != 0 ? data->LevelCurrent : data->playerData.level;
}

void GameManager::ShowSoon(int level) {
    const int last = int(listLevels.size());
    engine::Log("LEVEL: level " + std::to_string(level) + " is past the last level (" +
                std::to_string(last) + "); more are on their way");
    if (txtSoon) txtSoon->gameObject()->SetActive(true);
    if (levelSoon) levelSoon->Show(last);
}

void GameManager::WireIntro(engine::GameObject* level) {
    auto* special = level->GetComponent<LevelSpecial>();
    if (!special) return;
    // A camera already set on the level is kept; the main camera only fills an empty field.
    if (!special->camera) special->camera = engine::Camera::main();
    if (txtLevel) special->listUI.push_back(txtLevel->gameObject());
    // Before the world map's introduction the bar stays hidden (UIManager), also after this one.
    UIManager* ui = UIManager::Instance;
    if (ui && ui->topUI &&
        engine::Runtime::Current().settings().GetInt(PlayerPrefManager::First_Open) != 0)
        special->listUI.push_back(ui->topUI);
}

bool GameManager::isIntroRunning() const {
    // `id` counts from 1 and the list from 0, so the range is checked before indexing; an empty
    // entry counts as no intro.
    if (id < 1 || id > int(listLevels.size()) || !listLevels[id - 1]) return false;
    const auto* special = listLevels[id - 1]->GetComponent<LevelSpecial>();
    return special && special->isTut;
}

// Replaces `player` but only appends to `players`, so a second call needs `players` cleared first.
// Tagged objects without a Player component stay out of `players`.
void GameManager::AddPlayers() {
    player = engine::GameObject::FindGameObjectsWithTag("Player");
    for (engine::GameObject* obj : player)
        if (auto* character = obj->GetComponent<Player>()) players.push_back(character);
}

void GameManager::Update() {
    // The clock stops at either outcome, so waiting for the popup does not add to the time the
    // analytics read.
    if (!isLose && !isWin) time += engine::Time::deltaTime;
}

void GameManager::ReceivedMove(bool state) {
    if (state) StartRoutine(SoundRun());
}

void GameManager::ReceivedFinish(bool state) {
    if (state) running = false;
}

// The flag is looked at once per period, so clearing it prevents the next sound but does not cut
// off one already playing.
engine::Routine GameManager::SoundRun() {
    while (running) {
        PlaySlot(&AudioManager::Run);
        co_await engine::Wait(kRunSoundPeriod);
    }
}

void GameManager::GameState(bool state) {
    if (count++ != 0) return;  // only the level's first outcome counts
    isWin = state;
    if (state) {
        StartRoutine(ShowPopupVictory());
        return;
    }
    StartRoutine(ShowPopupLose());
    if (RemoteConfigManager::Instance)
        RemoteConfigManager::Instance->LogEventAppRemove(id, "level_lose");
}

// `then` is a member pointer and not a bound call, so that the callback can look the manager up
// again before using it. Without an ads manager the popup step runs at once.
void GameManager::InterstitialThen(const std::string& name, void (GameManager::*then)()) {
    if (!AdsManager::Instance) {
        (this->*then)();
        return;
    }
    // The break may end after this scene is gone.
    engine::ObjectRef<GameManager> self = this;
    AdsManager::Instance->ShowInterstitialAd(
        {},
        [self, then] {
            if (GameManager* live = self.Get()) (live->*then)();
        },
        name);
}

engine::Routine GameManager::ShowPopupVictory() {
    // Both ends are included: levels 15 and 22 use kVictoryWaitLate, 14 and 23 use kVictoryWait.
    co_await engine::Wait(id >= 15 && id <= 22 ? kVictoryWaitLate : kVictoryWait);
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogInter("event_inter_win", 6);
    InterstitialThen("event_inter_win", &GameManager::OpenVictory);
}

void GameManager::OpenVictory() {
    PlaySlot(&AudioManager::Win);
    SetOffLine();
    if (PopupManager::Instance) PopupManager::Instance->SpawnPopup(PopupType::PopupVictory);
}

engine::Routine GameManager::ShowPopupLose() {
    // Ends the running sound's loop; a loss does not depend on ReceivedFinish to do so.
    running = false;
    isLose = true;
    // The tutorial is checked after this wait, so one that starts meanwhile still keeps the popup
    // away.
    co_await engine::Wait(kLoseWait);
    // The skip tutorial takes the screen instead of the popup.
    if (UIManager::Instance && UIManager::Instance->isTutRunning) co_return;
    RemoteConfigManager::Log(RemoteConfigManager::LevelEventName("level_lose_", id));
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogInter("event_inter_lose", 6);
    InterstitialThen("event_inter_lose", &GameManager::OpenLose);
}

void GameManager::OpenLose() {
    SetOffLine();
    PlaySlot(&AudioManager::Fail);
    if (PopupManager::Instance) PopupManager::Instance->SpawnPopup(PopupType::PopupLose);
}

void GameManager::NextLevel() {
    // The flag is not cleared here, so a second press cannot advance the records twice.
    if (isClick) return;
    isClick = true;
    DataManager* data = DataManager::Instance;
    if (!data) {
        engine::EngineAssert(false, "NextLevel without a DataManager");
        return;
    }
    // A player already past the last template gains nothing more: with 30 templates and a saved
    // level of 31, no win is logged or saved.
    if (data->playerData.level > int(listLevels.size())) return;
    RemoteConfigManager::Log(RemoteConfigManager::LevelEventName("level_win_", id));
    if (RemoteConfigManager* config = RemoteConfigManager::Instance) {
        config->LogEventWin(id);
        config->LogEventAppRemove(id, "level_win");
    }
    // The win events above carry the level just won, so they have to be sent before `id` moves on.
    id = OneMore(id);
    data->playerData.level = id;
    data->SavePlayerData();

    const int c = engine::Runtime::Current().settings().GetInt(PlayerPrefManager::ChapterUnlock);
    // The chapter index comes from stored settings and is checked before use; a bad one skips the
    // chapter's record, but the player's level is already saved.
    if (c < 0 || c >= int(data->listChapterData.size())) {
        engine::Log("LEVEL: ChapterUnlock " + std::to_string(c) +
                    " names no chapter, its record is left as it is");
    } else {
        ChapterData& chapter = data->listChapterData[c];
        // The piece is judged by the chapter level before it advances, so this line must stay
        // ahead of the next.
        if (WinEarnsPiece(c, chapter.level)) chapter.piecesUnlock = OneMore(chapter.piecesUnlock);
        chapter.level = OneMore(chapter.level);
        data->SaveChapterData(c);
    }
    UIManager::countLose = 0;
}

bool GameManager::isCheckAllPlayerCanMove() const {
    // all_of is true for an empty list, so without players this answers true, as isCollectItem
    // does.
    return std::all_of(players.begin(), players.end(), [](const Player* p) { return p->canMove; });
}

bool GameManager::isCollectItem() const {
    return std::all_of(players.begin(), players.end(), [](const Player* p) {
        const PlayerCollider* b = p->body();
        // A player without a body counts as not having collected, which makes the whole answer
        // false.
        return b && b->isCollect;
    });
}

// Chooses by the number of line points, not by length: a line of 12 points and length 5 wins over
// one of 20 points and length 3, and 5 is returned. On a tie the earlier player stays, and without
// any line the result is 0.
float GameManager::FindMinDistance() const {
    const Player* fewest = nullptr;
    for (const Player* p : players) {
        if (!p->line) continue;
        if (!fewest || p->line->positionCount() < fewest->line->positionCount()) fewest = p;
    }
    return fewest ? fewest->lengthLine : 0;
}

void GameManager::SetOffLine() {
    for (Player* p : players)
        if (p->line) p->line->gameObject()->SetActive(false);
}

// With an `id` of 5 it hides entry 4 and shows entry 5, leaving `id` as it is. Each index is
// checked separately, so at the last template the old level is hidden even though no next one
// exists.
void GameManager::LoadLevel() {
    const int templates = int(listLevels.size());
    if (id - 1 >= 0 && id - 1 < templates && listLevels[id - 1])
        listLevels[id - 1]->SetActive(false);
    if (id >= 0 && id < templates && listLevels[id]) listLevels[id]->SetActive(true);
    // AddPlayers only appends, so the previous level's characters have to be dropped first.
    players.clear();
    AddPlayers();
}

}  // namespace game
