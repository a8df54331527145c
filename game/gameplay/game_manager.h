#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"
#include "game/core/player_type.h"
#include "game/levels/level_list.h"

namespace engine {
class Text;
}

namespace game {

class LevelSoon;
class LevelSpecial;
class Player;

// The controller of the level being played: shows its template, keeps the level's counters,
// turns the first outcome into the victory or lose sequence and, when asked, advances and saves
// the player's progress.
class GameManager : public engine::Behaviour {
  public:
    static constexpr float kVictoryWait = 1;
    static constexpr float kVictoryWaitLate = 3;  // levels 15 to 22
    static constexpr float kLoseWait = 2;
    static constexpr float kRunSoundPeriod = 1.5f;

    std::vector<Player*> players;
    std::vector<engine::GameObject*> player;
    static inline GameManager* Instance = nullptr;
    PlayerType playerType = PlayerType::Girl;
    // Level n (from 1) is at position n - 1.
    LevelList listLevels;
    engine::Text* txtLevel = nullptr;
    engine::Text* txtSoon = nullptr;
    LevelSoon* levelSoon = nullptr;  // the way on shown with txtSoon
    int id = 0;
    bool isDebug = false;
    bool isWin = false;
    bool isLose = false;
    int count = 0;
    int playerWin = 0;  // 1 Girl, 2 BookBoy, 3 FootballBoy: whose path was accepted first
    bool running = true;
    int countMove = 0;
    int countFinish = 0;
    int countHitObs = 0;
    int countDistance = 0;
    float time = 0;
    float distance = 1.5f;
    bool isClick = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void GameState(bool state);
    void ReceivedMove(bool state);
    void ReceivedFinish(bool state);
    void NextLevel();
    // The level's outcome is fixed: nothing that happens later changes it.
    bool isLevelOver() const { return count > 0; }
    // The level ended outside play (a skip): outcomes raised from now on change nothing.
    void FixOutcome() {
        ++count;
        running = false;
    }
    bool isCheckAllPlayerCanMove() const;
    bool isCollectItem() const;
    float FindMinDistance() const;
    void SetOffLine();
    void LoadLevel();
    // The level in front opens on a camera introduction that is still running: it takes no
    // strokes yet.
    bool isIntroRunning() const;

    static void ResetStatics();
    // The level a controller outside the debug mode shows: the one picked from the list, else
    // the level reached; 0 without a DataManager.
    static int LevelToShow();

  private:
    // Past the last level: the level reached is named, nothing is played or logged as started.
    void ShowSoon(int level);
    void AddPlayers();
    // The level's camera introduction, when it has one, gets the main camera and the
    // interface it hides while it runs: the title and, once the top bar is shown, the bar.
    void WireIntro(engine::GameObject* level);
    engine::Routine SoundRun();
    engine::Routine ShowPopupVictory();
    engine::Routine ShowPopupLose();
    void OpenVictory();
    void OpenLose();
    // The interstitial point: the break is asked for and `then` runs when it is over.
    void InterstitialThen(const std::string& name, void (GameManager::*then)());
};

}  // namespace game
