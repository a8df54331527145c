#include "game/levels/level_file_cache.h"

#include <map>

#include "game/levels/level_parser.h"

namespace game {

namespace {

struct Parsed {
    std::string text, file;
    LevelData level;
};

std::map<std::string, Parsed>& Cache() {
    static std::map<std::string, Parsed> cache;
    return cache;
}

}  // namespace

std::optional<LevelData> ReadLevelFileCached(const std::string& path, const std::string& file,
                                             std::string* error) {
    auto text = ReadLevelText(path, file, error);
    if (!text) return std::nullopt;
    auto& cache = Cache();
    auto it = cache.find(path);
    if (it != cache.end() && it->second.text == *text && it->second.file == file)
        return it->second.level;
    auto level = ParseLevel(*text, file, error);
    // Only a good parse is kept: a bad file says what is wrong every time it is read.
    if (!level) {
        if (it != cache.end()) cache.erase(it);
        return level;
    }
    cache.insert_or_assign(path, Parsed{std::move(*text), file, *level});
    return level;
}

}  // namespace game
