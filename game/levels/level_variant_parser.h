#pragma once
// The members of a level file that the chapters after the first add: the variant, saucers,
// groups, toilets and fires, and each character's carried items and saucer.
#include <optional>
#include <string>
#include <vector>

#include "game/levels/level_data.h"
#include "game/levels/level_fields.h"

namespace game {

std::optional<LevelVariant> VariantFromName(const std::string& name);
const char* VariantName(LevelVariant variant);

namespace levelread {

// Top-level and character members read here, for the unknown-member checks.
extern const std::vector<const char*> kVariantMembers;
extern const std::vector<const char*> kCharacterVariantMembers;

bool ReadVariantMembers(Reader& r, const Json& root, LevelData& level);
bool ReadCharacterVariant(Fields& f, LevelCharacter& c);
// Indexes between the lists, once they are all read.
bool CheckVariantMembers(Reader& r, const LevelData& level);

}  // namespace levelread
}  // namespace game
