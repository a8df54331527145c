#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/core/chapter_data.h"

namespace game {

// The chapter index (stored under "ChapterUnlock") reaches 6, so the authored list must hold at
// least this many records.
inline constexpr int kMinChapterCount = 7;
// The most levels one chapter may hold; level files are numbered up to the chapters' total.
inline constexpr int kMaxChapterLevels = 1000;

// Reads the authored chapter list: {"chapters": [{"id", "name", "numLevel", "numPieces"}, ...]},
// one record per chapter index. Empty, with a one-line message naming the file, the chapter and
// the field in *error, when the file is missing or wrong. The file is read every time; its text
// is parsed again only when it differs from the last good parse of that path.
std::optional<std::vector<ChapterData>> LoadChapterList(const std::string& path,
                                                        std::string* error);

}  // namespace game
