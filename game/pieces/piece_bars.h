#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace game {

class PieceBar;

// The chapter map's piece bars, by chapter: answers the map's requests for a bar's effect and
// its pieces image while the map is up.
class PieceBars : public engine::Behaviour {
  public:
    std::vector<PieceBar*> bars;

    void OnEnable() override;
    void OnDisable() override;

    PieceBar* Bar(int chapter) const;
};

}  // namespace game
