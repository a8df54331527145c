#pragma once
// The picture behind each chapter's levels, authored beside the chapter's size in
// content/chapters.json:
//
//   {"chapters": [{"id": 1, "name": "Sunny Start", ..., "background": "bg_chapter0"}, ...]}
//
// one world sprite of the art manifest per chapter record, in chapter index order.
#include <optional>
#include <string>
#include <vector>

namespace game {

// Null, with "<file>: chapter <i>: <what>" in *error, when a chapter has no usable background.
// Names are checked against the art manifest's world sprites when `knownSprite` is given.
std::optional<std::vector<std::string>> ParseChapterBackgrounds(
    const std::string& text, const std::string& file, std::string* error,
    bool (*knownSprite)(const std::string&) = nullptr);

// Reads the backgrounds of the chapter list in use; false, with the message in *error, when
// they cannot be used.
bool LoadChapterBackgrounds(std::string* error);
// What LoadChapterBackgrounds read, by chapter index (empty before).
const std::vector<std::string>& CurrentChapterBackgrounds();

}  // namespace game
