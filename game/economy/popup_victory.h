#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace engine {
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace game {

// The victory popup: celebrates the win, offers the doubled gold for a rewarded advert and
// moves on to the next level (paying the win's gold) or replays this one.
class PopupVictory : public engine::Behaviour {
  public:
    static constexpr float kBannerStartSeconds = 0.667f;
    static constexpr float kRevealSeconds = 1;
    static constexpr float kVideoDelay = 0.5f;
    static constexpr float kHomeDelay = 2;
    static constexpr float kEntranceSeconds = 0.3f;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.7f;
    static constexpr float kDoublingSeconds = 2;
    static constexpr int kWinGold = 100;
    static constexpr int kExtraGold = 100;          // granted by the advert, paid with the win
    static constexpr int kLastLevelBeforeMenu = 3;  // from level 4 on, Next goes to the menu

    engine::SkeletonAnimation* animWin = nullptr;
    // Six celebrations: the girl, the book boy and the football boy, each for the first chapter
    // and for the later ones.
    std::vector<engine::GameObject*> anim;
    engine::GameObject* animChap12 = nullptr;
    engine::GameObject* animChap3 = nullptr;
    engine::GameObject* animChap4 = nullptr;
    engine::GameObject* animChap5 = nullptr;
    engine::GameObject* animChap6 = nullptr;
    engine::GameObject* btnVideo = nullptr;
    engine::GameObject* btnVideoGrey = nullptr;
    engine::GameObject* btnHome = nullptr;
    engine::GameObject* effect = nullptr;
    engine::Text* txtGold = nullptr;
    engine::GameObject* iconGold = nullptr;
    // The row of the win's gold (icon and figure); hidden, with the doubling button, when the win
    // pays nothing.
    engine::GameObject* goldRow = nullptr;
    engine::GameObject* replayNote = nullptr;  // shown in their place, inactive in the template
    bool isClick = false;

    void Start() override;

    void ButtonNext();
    void ButtonReplay();
    void ButtonX2Gold();

  private:
    // Only the newest level's win pays; a level played again from the list pays nothing.
    static bool WinPays();

    engine::Routine Reveal();
    engine::Routine ButtonEntrance();
    engine::Routine DoubleGold();

    // The doubled gold the advert granted, paid with the win on Next.
    int extraGranted = 0;
};

}  // namespace game
