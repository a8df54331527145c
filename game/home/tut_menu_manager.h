#pragma once
#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace game {

// The menu's building tutorial: tap a building, build it, build its second variant, go home and
// press play. Each step shows its hint overlay and lifts the one control to tap above it with a
// canvas of its own; the control's own function runs, and the tutorial moves on from the tap.
// Also offers the building-icon, building-tab, building-suggestion and free-gold hints.
class TutMenuManager : public engine::Behaviour {
  public:
    static constexpr int kLifted = 26;
    static constexpr int kLiftedTab = 28;
    static constexpr int kLiftedShop = 35;
    static constexpr int kTabBarLifted = 27;
    static constexpr int kTabBarRest = 10;
    static constexpr int kControlRest = 15;
    static constexpr int kTabRest = 20;

    static inline TutMenuManager* Instance = nullptr;
    static inline int count = 0;  // menu openings the building suggestion has counted

    engine::GameObject* tutIconBuild = nullptr;
    engine::GameObject* tutItemBuild = nullptr;
    engine::GameObject* tutItemBuy = nullptr;
    engine::GameObject* tutItemBulding = nullptr;
    engine::GameObject* tutItemBuild2 = nullptr;
    engine::GameObject* tutItemBuildDone = nullptr;
    engine::GameObject* tutPlay = nullptr;
    engine::GameObject* tutGoldFree = nullptr;

    engine::GameObject* btnIconBuild = nullptr;
    engine::GameObject* btnItemBuild = nullptr;
    engine::GameObject* btnItemBuild2 = nullptr;
    engine::GameObject* btnItemBuy = nullptr;
    engine::GameObject* btnPlay = nullptr;
    engine::GameObject* toggleMain = nullptr;
    engine::GameObject* toggleBuild = nullptr;

    bool isTutRunning = false;
    bool isBuy2 = false;
    bool isPlay = false;

    void Awake() override;
    void OnDestroy() override;

    void ShowTutItemBuild();
    engine::Routine ShowTutBuild2();
    bool isTutBuildDone() const;
    static void AddCanvas(engine::GameObject* obj, int order);

    void ShowTut();
    engine::Routine ShowTutTabControl();
    engine::Routine SuggestBuilding();
    engine::Routine ShowTutShop();

    // The control the step on screen waits on, lifted above its overlay; null between steps.
    engine::GameObject* waitingOn() const { return waitingOn_; }

    static void ResetStatics() {
        Instance = nullptr;
        count = 0;
    }

  private:
    void ShowTutItemBuy();
    void TutBuilDone();
    void Listen(engine::GameObject* control, void (TutMenuManager::*step)());
    void Wait(engine::GameObject* control) { waitingOn_ = control; }
    static void SetOrder(engine::GameObject* obj, int order);
    static bool TutDone();
    // Taps of the steps.
    void TapItemBuild();
    void TapItemBuy();
    void TapItemBuild2();
    void TapItemBuy2();
    void TapToggleMain();
    void TapPlay();
    void TapIconBuild();
    void TapToggleBuild();
    void TapSuggest();
    void TapGoldFree();
    engine::GameObject* waitingOn_ = nullptr;
};

}  // namespace game
