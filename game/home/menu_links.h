#pragma once
// What the menu's frame asks of the home pieces that are built on it (the menu tutorial, the
// building item chooser, the buildings' badge, the piece button and bars, the skin-claim popup).
// Each of those sets its entries when it wakes in the menu and clears them when it goes; an
// entry left unset means that piece is not in this build, and the menu goes on without it.
#include <functional>

namespace engine {
class GameObject;
}

namespace game {

struct MenuLinks {
    // The menu tutorial: whether one is running, whether the building tutorial is at its last
    // steps, and its start after the world-map intro.
    static inline std::function<bool()> isTutRunning;
    static inline std::function<bool()> isTutBuildDone;
    static inline std::function<void()> ShowTutItemBuild;
    // The building item chooser: close it, open it on the suggested item, clear its close flag.
    static inline std::function<void()> ResetClick;
    static inline std::function<void()> ScaleSelectAuto;
    static inline std::function<void(bool)> SetBtnX;
    // The buildings' badge: count what can be built, check the badge, whether one can be built.
    static inline std::function<void()> FindAmountBuild;
    static inline std::function<void()> CheckItemBuild;
    static inline std::function<bool()> CheckNotif;
    // The piece button's after-win effect, a chapter's piece bar effect and its pieces image.
    static inline std::function<void()> PiecesShowEffect;
    static inline std::function<void(int chapter)> PieceBarEffect;
    static inline std::function<engine::GameObject*(int chapter)> PieceBarImage;
    // Marks an opened skin-claim popup as the free claim.
    static inline std::function<void(engine::GameObject* popup)> ClaimSkinFree;

    static bool TutRunning() { return isTutRunning && isTutRunning(); }
    static bool TutBuildDone() { return isTutBuildDone && isTutBuildDone(); }
    static bool HasTutorial() { return bool(ShowTutItemBuild); }
    static void Call(const std::function<void()>& fn) {
        if (fn) fn();
    }

    // Every entry unset, for the test harness.
    static void Reset();
};

}  // namespace game
