#pragma once
// The parts of a level template that the chapters after the first add: the character class of
// the level's variant, saucers with their countdown, groups of late walkers, toilet and fire
// goals.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/levels/art_manifest.h"
#include "game/levels/level_data.h"

namespace game {

class Player;
class UFOCow;

// The variant a level plays when its file names none: chapter index c from 1 to 4 plays the
// c-th variant (saucer, groups, toilet, fire); the first chapter and the mixed ones plain.
LevelVariant ChapterVariant(int chapterIndex);
// The chapter index of level `number` (from 1) by the authored chapter sizes.
int ChapterOfLevel(int number);

namespace levelbuild {

// What the level's variant needs of the file and of the art; false with the place and the
// problem when something is missing.
bool CheckVariant(const LevelData& level, const ArtManifest& art, std::string* where,
                  std::string* what);

// The sprite a goal is drawn and boxed by.
std::string GoalLookSprite(const LevelGoal& goal);
// A toilet's flushing bowl or a fire's spot and sign, under the goal object built so far.
void AddGoalLook(const LevelGoal& goal, const ArtManifest& art, engine::GameObject* obj);

struct VariantPieces {
    std::vector<UFOCow*> saucers;
    std::vector<engine::GameObject*> groups;
    std::vector<int> groupOf;  // per character, -1 for none
};

// Saucers and groups, under `root`, before the characters are built.
VariantPieces BuildVariantPieces(const LevelData& level, const ArtManifest& art,
                                 engine::GameObject* root);
// Where character `index` is built: its group, else the level's root.
engine::GameObject* CharacterParent(const VariantPieces& pieces, std::size_t index,
                                    engine::GameObject* root);
// The character behaviour of the level's variant, set up with what only that variant has.
Player* AddCharacter(engine::GameObject* obj, const LevelData& level, std::size_t index,
                     const VariantPieces& pieces, const ArtManifest& art);

}  // namespace levelbuild
}  // namespace game
