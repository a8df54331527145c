#pragma once
// What a level author checks of every level, played through the pointer in fixed frames: the
// stored solution wins, and (past a chapter's first level) the obvious straight strokes, each
// character straight to where its stored stroke ends, lose. The level tool and the test suite
// share this; each steps the game its own way and asks LevelPlay for the pointer of every frame.
#include <optional>
#include <string>
#include <vector>

#include "engine/input/pointer.h"
#include "engine/math/vec.h"

namespace game {
class GameManager;
}

namespace leveltool {

using Strokes = std::vector<std::vector<engine::Vec2>>;

// Points through the corners, about `step` apart, as a finger is sampled.
std::vector<engine::Vec2> Sampled(const std::vector<engine::Vec2>& corners, float step = 0.2f);

// The levels of the authored chapters: how many there are and which open a chapter.
struct ChapterLevels {
    int last = 0;
    std::vector<int> firstLevels;  // from 1, in order

    bool IsFirst(int level) const;
    int ChapterOf(int level) const;  // the chapter index
};
// Read from the content's chapters.json; nothing, with the one-line reason, when it is unusable.
std::optional<ChapterLevels> ReadChapterLevels(std::string* error);

// The strokes of the level in front: its stored solution, or each stored stroke replaced by the
// straight one from its first point to its last. Empty when the level has none (a broken file).
Strokes SolutionStrokes(const game::GameManager& level);
Strokes StraightStrokes(const game::GameManager& level);
// The message the level shows in place of play when its file or art could not be used; empty
// for a level that built.
std::string BrokenMessage(const game::GameManager& level);

enum class Outcome {
    Won,
    Lost,
    Refused,    // a stroke was not taken as a path, so the walk never started
    Undecided,  // the walk started, yet nothing was decided in time
};
const char* OutcomeName(Outcome outcome);

struct PlayResult {
    Outcome outcome = Outcome::Undecided;
    double seconds = 0;  // game time from the level's start to its outcome
    int hits = 0;        // characters a hazard, monster or another character stopped
};

// One play on the level in front of the strokes `strokesOf` gives for it (SolutionStrokes or
// StraightStrokes). Before every frame Next() gives the pointer (in screen pixels); after it,
// Done() says whether the play is over. The strokes are taken once the level's controller has
// started it and a camera introduction has ended; each is pressed on its first point,
// moved one point a frame, released on its last and followed by a frame with the pointer up.
// Once they are drawn the play ends at the outcome, or `giveUpSeconds` of game time later.
class LevelPlay {
  public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr double kGiveUpSeconds = 12;

    using StrokesOf = Strokes (*)(const game::GameManager&);

    explicit LevelPlay(StrokesOf strokesOf, double giveUpSeconds = kGiveUpSeconds);

    engine::PointerState Next();
    bool Done();
    PlayResult Result() const;

  private:
    struct Frame {
        bool held;
        engine::Vec2 world;
    };
    StrokesOf strokesOf_;
    std::vector<Frame> frames_;
    std::size_t next_ = 0;
    engine::PointerState last_{};
    bool started_ = false;
    int framesAfter_ = 0;  // frames since the last stroke's
    int giveUpFrames_;
};

}  // namespace leveltool
