#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The menu scene's controller: opens the menu (transition, play button, first-open intro, the
// automatic skin claim), the buttons that open popups and the play button. Holds the two
// menu-wide switches every automatic menu sequence uses: isEffectDone and the dontClick blocker.
class MenuManager : public engine::Behaviour {
  public:
    static constexpr float kSkinClaimDelay = 0.5f;
    static constexpr float kHandDelay = 3;
    static constexpr int kVideoGold = 500;

    static inline MenuManager* Instance = nullptr;

    engine::GameObject* dontClick = nullptr;      // full-screen blocker of every menu control
    engine::GameObject* introWorldMap = nullptr;  // the world-map intro, inactive in the scene
    engine::GameObject* hand = nullptr;           // the pointing hand of level 2
    // An automatic popup or effect of the menu is on screen.
    bool isEffectDone = false;
    engine::GameObject* pieces = nullptr;  // hidden when the next win gives no piece
    engine::Image* btnPlay = nullptr;
    engine::Text* txtPlay = nullptr;
    engine::Text* txtPlayHard = nullptr;
    std::string sprNormalPlay;
    std::string sprHardPlay;
    std::vector<int> levelhard;
    // The won level's gold has been counted up on this menu's counter.
    bool winGoldCounted = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ButtonPlay();
    void SceneGameplay();
    void ButtonSetting();
    void ButtonLevel();
    void ButtonShop();
    void ButtonDailyRewards();
    void ButtonsPieceMode();
    void ButtonVideoGold();

    // The play button's look and label for the level reached, and DataManager::isLevelHard.
    void SetLevelhard();
    // At level 2, the hand over the play button 3 s later.
    engine::Routine ShowHand();

    static void ResetStatics() { Instance = nullptr; }

  private:
    engine::Routine SkinClaim();
    bool isClick = false;  // the play button has started its scene change
};

}  // namespace game
