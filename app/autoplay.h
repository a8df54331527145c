#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/input/pointer.h"
#include "engine/math/vec.h"

namespace game {
class GameManager;
}

namespace app {

// Plays the level in front with its stored solution through the pointer, as a player would:
// each stroke pressed on its first point, moved on one point every frame or two, released on
// its last. Once the strokes are drawn the pointer stays up and the run goes on; a new level
// controller (the next level, a replay) is played again.
class Autoplay {
  public:
    // Frames left alone after a level starts and between strokes.
    static constexpr int kSettleFrames = 30;
    static constexpr int kGapFrames = 6;

    // The pointer for the coming frame.
    engine::PointerState Next();

    // How many levels it has started to play.
    int levelsPlayed() const { return levelsPlayed_; }

  private:
    struct Frame {
        bool held = false;
        engine::Vec2 world{};
    };
    void Plan(const game::GameManager& level);

    engine::ObjectRef<game::GameManager> planned_;
    std::vector<Frame> frames_;
    std::size_t next_ = 0;
    engine::PointerState last_{};
    int levelsPlayed_ = 0;
};

}  // namespace app
