#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// A chapter's piece progress on the chapter map: a fill with its percentage and a strip of the
// chapter's piece slots that the bar's button opens and closes.
class PieceBar : public engine::Behaviour {
  public:
    static constexpr float kPieceStep = 0.166667f;  // one piece of a set of six
    static constexpr int kPercentStep = 16;
    static constexpr float kFillSeconds = 0.5f;
    static constexpr float kCountStepSeconds = 0.02f;
    static constexpr float kStripSeconds = 0.5f;
    static constexpr float kSlotsShowSeconds = 0.3f;
    static constexpr float kSlotsHideSeconds = 0.15f;
    // After a win the current chapter's bar rises this long after the map comes up.
    static constexpr float kAfterWinDelay = 1;

    std::vector<engine::Image*> listPieces;  // each slot's first child is the piece's picture
    engine::Image* imgPieces = nullptr;
    engine::Image* pieceFill = nullptr;
    engine::Image* bgFill = nullptr;
    engine::Button* btnPiece = nullptr;
    engine::Text* txtPercent = nullptr;
    bool isclick = false;
    int id = 0;
    float p = 0;
    float num = 0;

    void Start() override;
    void ClickBar();
    void Effect();

    // "N%", with 99 and anything above 100 shown as "100%".
    static std::string PercentText(int value);
    // Whole percent, halves to the even neighbour.
    static int Rounded(float value);

  private:
    engine::Routine CountPercent(int base, int amount);
    engine::Routine RiseAfterWin();
};

}  // namespace game
