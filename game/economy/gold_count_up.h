#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace engine {
class Text;
}

namespace game {

// How a gold figure counts up by an amount, as the wallet's add effect and the victory popup's
// doubled gold show it. The icon's scales are the caller's.
struct GoldCountUp {
    engine::Text* figure = nullptr;
    engine::GameObject* icon = nullptr;
    engine::GameObject* effect = nullptr;  // deactivated when the count ends; may be null
    float iconPulseScale = 0.7f;
    float iconRestScale = 0.6f;
    // How long to wait before reading the start value; 0 waits one frame.
    float leadSeconds = 0;

    static constexpr int kSteps = 10;
    static constexpr float kStepSeconds = 0.05f;
    static constexpr float kIconSeconds = 0.3f;
};

// Run on the caller's object: after the lead (one frame by default) adds amount to the figure in
// ten steps (a coin sound each, 0.05 s apart) plus the remainder, and shakes the icon. Each step
// adds to the figure as it then stands, so counts that overlap (a debit counted down while a
// credit counts up) end on the sum of them all. A figure that is not an integer counts from 0.
engine::Routine CountUpGold(GoldCountUp count, int amount);

// Shows the figure plus `step` (a figure that is not an integer reads as 0).
void AddToGoldFigure(engine::Text* figure, int step);

// A gold figure's text as an integer; 0 when it is not one.
int ReadGoldFigure(const std::string& text);

}  // namespace game
