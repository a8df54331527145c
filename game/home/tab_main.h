#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The chapter map of the home tab: places the chapter pictures, pages between them behind a
// rotating sheet, zooms the chapter in for the building tab and out for home, shows the star
// bar, plays the after-win effects and the chapter-unlock celebration.
class TabMain : public engine::Behaviour {
  public:
    static constexpr float kAway = 1800;  // x of a chapter waiting left (-) or right (+)
    static constexpr float kPictureY = 31.45f;
    static constexpr float kSheetRest = 30;  // the right sheet rests at +30°, the left at -30°
    static constexpr float kPageSeconds = 0.5f;
    static constexpr float kStepSeconds = 0.2f;
    static constexpr float kZoomInSeconds = 0.3f;
    static constexpr float kZoomOutSeconds = 0.5f;
    static constexpr float kGoldCheckDelay = 0.5f;
    static constexpr float kAfterWinSeconds = 3.5f;
    static constexpr float kUnlockLead = 0.5f;
    static constexpr float kCelebrationSeconds = 5;
    static constexpr int kStarsPerChapter = 10;
    static constexpr engine::Vec3 kZoomIn{15, -85, 0};
    static constexpr float kZoomInScale = 0.8f;
    static constexpr engine::Vec3 kZoomOut{8, -91, 0};
    static constexpr float kZoomOutScale = 0.6f;
    static constexpr int kRewardStreakLevel = 7;  // above it a gold shortage offers the streak

    static inline TabMain* Instance = nullptr;

    std::vector<engine::GameObject*> listChapter;  // first child: not reached; second: reached
    std::vector<engine::Color> listColor;
    engine::GameObject* chapterRoot = nullptr;
    // The background: its colour is shown as the world's sky (the camera draws it), so what
    // flies in the world, the plane, is seen over it and under every control.
    engine::Image* bgItem = nullptr;
    engine::Image* bgRotateRight = nullptr;
    engine::Image* bgRotateLeft = nullptr;
    engine::GameObject* buttonRight = nullptr;
    engine::GameObject* buttonLeft = nullptr;
    std::vector<engine::GameObject*> listUI;
    std::vector<engine::GameObject*> barPieceChap1;
    engine::Text* txtNameChap = nullptr;
    engine::Image* process = nullptr;
    engine::Text* txtStars = nullptr;
    engine::GameObject* barUI = nullptr;
    engine::GameObject* goldCounter = nullptr;  // the gold counter's object
    engine::GameObject* tabBar = nullptr;       // the tab bar's object
    engine::GameObject* effectStar = nullptr;
    engine::GameObject* effectUnlock = nullptr;
    engine::GameObject* firework = nullptr;
    engine::GameObject* light = nullptr;
    engine::GameObject* btnNextChap = nullptr;
    std::vector<engine::GameObject*> listEnvi;

    int Id = 0;  // the chapter shown
    int id = 0;  // the building chapter, as read at start and at unlock
    bool isClickRorL = false;
    bool isUnlockChaping = false;
    bool isAfterWin = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ButtonRight();
    void ButtonLeft();
    void ClickItemChapter();
    void SetChapterBuilding();
    void ShowChapterTut();
    void LoadChapterEffect();
    void SetProcessChapter(int chapter);
    void UpdateStar(int chap);
    // Started by the buildings when the building chapter's stars reach 10, and by the chapter
    // check of ChapterManager.
    void UnlockChapter();
    void NextChapter();
    void EffectPieces();
    void SetOnOffUI(bool state);

    int chapterCount() const { return int(listChapter.size()); }

    static void ResetStatics() { Instance = nullptr; }

  private:
    void SetChapterCurrent();
    engine::Routine AfterWin();
    engine::Routine UnlockSequence();
    void FinishNextChapter();
    void ZoomIn(bool tweened, bool openChooser);
    void ShowArrows();
    void GoldShortageCheck();
    // One 0.2 s page turn towards the building chapter; repeats until it is shown.
    void LoadChapterRight();
    void LoadChapterLeft();
    void StepTowardBuildingChapter(int dir);
    // No chapter picture nor sheet is moving: a page turn started now cannot leave one mid-move
    // (a step-back from the home tab may still run when the building tab's arrows show).
    bool PicturesAtRest() const;
    void Tint(engine::Image* image, int chapter);
    // The camera's sky takes the background's colour.
    void ShowSky();
    void SetButtonEnabled(engine::GameObject* arrow, bool enabled);
    void SetChapterX(int chapter, float x);
    // Tweens a picture's x from where it is: a move still running on it stops first, so two
    // moves never pull one picture at once. A picture going from one side off screen to the
    // other is put there at once (it would sweep across the screen).
    engine::Tween MoveChapterX(engine::GameObject* chapter, float x, float seconds);
    // The home tab cut an arrow's page turn short: the step back takes over from it.
    void StopPageTurn();
    engine::GameObject* Chapter(int chapter) const;
    static void ShowReached(engine::GameObject* chapter);
    int BuildingChapter() const;

    engine::Color skyUnder_{};  // the camera's own sky, under a see-through background
    bool skyKnown_ = false;
};

}  // namespace game
