/*
 * Plays strokes into the running game as pointer input and judges how the level ended. The strokes
 * are read off the level itself, either its stored solution or straight lines between the same
 * ends. LevelPlay waits until the level can take input, spends one queued pointer state per Next
 * call, then idles until the level is over or the give-up time has passed. Next must therefore be
 * called once per frame, and Result read while the level's GameManager still exists.
 */
#include "tools/level_tool/level_check.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "game/core/chapter_list.h"
#include "game/core/data_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/player.h"
#include "game/levels/level_info.h"

namespace leveltool {

namespace {

using engine::Vec2;

constexpr double kStartSeconds = 10;  // for the controller and an introduction

// Level ids count from 1 and listLevels from 0. Null for an id out of range, an empty slot or a
// root without LevelInfo.
const game::LevelInfo* InfoOf(const game::GameManager& level) {
    if (level.id < 1 || level.id > int(level.listLevels.size())) return nullptr;
    const engine::GameObject* root = level.listLevels[std::size_t(level.id - 1)];
    return root ? root->GetComponent<game::LevelInfo>() : nullptr;
}

int Frames(double seconds) {
    return int(seconds / LevelPlay::kFrame + 0.5);
}

}  // namespace

std::vector<Vec2> Sampled(const std::vector<Vec2>& corners, float step) {
    std::vector<Vec2> out;
    for (std::size_t c = 0; c < corners.size(); ++c) {
        if (c == 0) {
            out.push_back(corners[0]);
            continue;
        }
        const float length = Vec2::Distance(corners[c - 1], corners[c]);
        // Rounded up so that no gap exceeds `step`: length 1 with step 0.3 gives 4 pieces of 0.25.
        // At least one piece, so coincident corners still yield a point.
        const int n = std::max(1, int(std::ceil(length / step)));
        for (int i = 1; i <= n; ++i)
            out.push_back(Vec2::Lerp(corners[c - 1], corners[c], float(i) / float(n)));
    }
    return out;
}

bool ChapterLevels::IsFirst(int level) const {
    return std::find(firstLevels.begin(), firstLevels.end(), level) != firstLevels.end();
}

int ChapterLevels::ChapterOf(int level) const {
    int chapter = 0;
    for (std::size_t i = 0; i < firstLevels.size(); ++i)
        if (level >= firstLevels[i]) chapter = int(i);
    return chapter;
}

std::optional<ChapterLevels> ReadChapterLevels(std::string* error) {
    auto chapters = game::LoadChapterList(game::DataManager::ChapterListPath(), error);
    if (!chapters) return std::nullopt;
    ChapterLevels levels;
    // An empty chapter starts where the next one does, which is the level's chapter.
    for (const game::ChapterData& chapter : *chapters) {
        levels.firstLevels.push_back(levels.last + 1);
        levels.last += chapter.numLevel;
    }
    return levels;
}

Strokes SolutionStrokes(const game::GameManager& level) {
    Strokes strokes;
    if (const game::LevelInfo* info = InfoOf(level))
        for (const game::LevelStroke& stroke : info->solution) strokes.push_back(stroke.points);
    return strokes;
}

Strokes StraightStrokes(const game::GameManager& level) {
    Strokes strokes = SolutionStrokes(level);
    // Needs at least one point in each stroke. Resampling lets the pointer travel along the line
    // instead of jumping to its end.
    for (auto& stroke : strokes) stroke = Sampled({stroke.front(), stroke.back()});
    return strokes;
}

std::string BrokenMessage(const game::GameManager& level) {
    if (level.id < 1 || level.id > int(level.listLevels.size())) return "no such level";
    const engine::GameObject* root = level.listLevels[std::size_t(level.id - 1)];
    // An empty result means no BrokenLevel was found, which includes an empty slot in the list.
    const auto* broken = root ? root->GetComponent<game::BrokenLevel>() : nullptr;
    return broken ? broken->message : std::string();
}

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won:
            return "wins";
        case Outcome::Lost:
            return "loses";
        case Outcome::Refused:
            return "refused";
        default:
            return "undecided";
    }
}

LevelPlay::LevelPlay(StrokesOf strokesOf, double giveUpSeconds)
    : strokesOf_(strokesOf), giveUpFrames_(Frames(giveUpSeconds)) {}

engine::PointerState LevelPlay::Next() {
    const game::GameManager* level = game::GameManager::Instance;
    if (!started_) {
        // The level takes strokes once its controller has its characters and any camera
        // introduction has shown the whole view.
        if (!level || level->players.empty() || level->isIntroRunning()) {
            // Until the start this counts the frames spent waiting, which Done holds against
            // kStartSeconds; it is zeroed at the start and then counts the idle frames after the
            // last stroke.
            ++framesAfter_;
            return {};
        }
        started_ = true;
        framesAfter_ = 0;
        for (const auto& stroke : strokesOf_(*level)) {
            if (stroke.empty()) continue;
            for (const Vec2& p : stroke) frames_.push_back({true, p});
            frames_.push_back({false, stroke.back()});
            // The released frames keep this stroke apart from the next press. A stroke of 5 points
            // takes 7 frames.
            frames_.push_back({false, stroke.back()});
        }
    }
    if (next_ >= frames_.size()) {
        ++framesAfter_;
        // The pointer rests, released, where the last stroke ended.
        last_.held = false;
        return last_;
    }
    const Frame& f = frames_[next_++];
    const engine::Camera* camera = engine::Camera::main();
    // Converted when sent, not when queued, so each point follows the camera of its own frame.
    last_ = {f.held, camera ? camera->WorldToScreenPoint({f.world.x, f.world.y, 0}) : f.world};
    return last_;
}

bool LevelPlay::Done() {
    const game::GameManager* level = game::GameManager::Instance;
    if (!started_) return framesAfter_ >= Frames(kStartSeconds);
    // All strokes are played out even if the level ends earlier.
    if (next_ < frames_.size()) return false;
    return (level && level->isLevelOver()) || framesAfter_ >= giveUpFrames_;
}

PlayResult LevelPlay::Result() const {
    PlayResult result;
    const game::GameManager* level = game::GameManager::Instance;
    if (!level) return result;
    result.seconds = level->time;
    result.hits = level->countHitObs;
    if (level->isLevelOver()) {
        result.outcome = level->isWin ? Outcome::Won : Outcome::Lost;
    } else if (started_ && !level->isCheckAllPlayerCanMove()) {
        result.outcome = Outcome::Refused;
    }
    return result;
}

}  // namespace leveltool
