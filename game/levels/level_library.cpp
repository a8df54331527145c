/*
 * Finds the level files of a folder and turns them into a list of templates in which position i
 * holds level i + 1. BuildLevelTemplates takes the folder from LevelsDir and the highest allowed
 * number from the chapter list, lets LevelFiles sort the files into numbered slots, and passes
 * each one to MakeLevel, at once for the level to play and on demand for the others. A gap or an
 * unusable file becomes a BrokenLevel, so the levels after it keep their numbers. The folder
 * override is shared state that lasts until it is reset.
 */
#include "game/levels/level_library.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <map>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/object_ref.h"
#include "engine/ui/text.h"
#include "game/core/chapter_list.h"
#include "game/core/data_manager.h"
#include "game/levels/art_catalog.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_file_cache.h"
#include "game/levels/level_info.h"
#include "game/levels/level_variant_builder.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// Empty means no override. A static inside a function is made on first use, so it is ready even
// for a call made during start-up.
std::string& LevelsDirOverride() {
    static std::string dir;
    return dir;
}

// "level_12.json" -> 12; 0 for a name of another form. A number too big for an int reads as -1,
// so it is refused as out of range rather than ignored.
int LevelNumber(std::string_view name) {
    constexpr std::string_view kPrefix = "level_", kSuffix = ".json";
    // The name must be longer than prefix and suffix together, which leaves at least one character
    // between them for the reads of *begin below.
    if (name.size() <= kPrefix.size() + kSuffix.size() || name.rfind(kPrefix, 0) != 0 ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return 0;
    const char* begin = name.data() + kPrefix.size();
    const char* end = name.data() + name.size() - kSuffix.size();
    int n = 0;
    auto [stop, ec] = std::from_chars(begin, end, n);
    // This comes before the range test because from_chars passes over all the digits even when the
    // number is too big: "level_99999999999.json" reaches `end` and goes on to give -1, while
    // "level_12a.json" stops at the "a" and gives 0. The minus is tested by hand, as from_chars
    // accepts one.
    if (stop != end || *begin == '-') return 0;
    if (ec == std::errc::result_out_of_range) return -1;
    // "level_00.json" has the right form but no valid number, so it gives -1 and is reported
    // rather than skipped.
    return ec == std::errc() ? (n > 0 ? n : -1) : 0;
}

// How messages name the files of a levels folder: from the folder above it, as in
// "content/levels/" for "content/levels/level_03.json".
std::string DisplayPrefix(const std::string& dir) {
    fs::path folder = fs::path(dir).lexically_normal();
    // "content/levels/" ends in an empty file name; dropping it makes the result the same as for
    // "content/levels".
    if (folder.filename().empty()) folder = folder.parent_path();
    const std::string base = (folder.parent_path().filename() / folder.filename()).generic_string();
    return base.empty() ? base : base + '/';
}

// The last part of a path as the directory listing makes it ("dir/level_03.json").
std::string_view FileName(std::string_view path) {
    // The result points into the caller's string and lasts only as long as that does.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Pads to two digits and lets longer numbers grow: 3 gives "level_03", 120 gives "level_120".
std::string TwoDigits(int n) {
    return (n < 10 ? "level_0" : "level_") + std::to_string(n);
}

engine::GameObject* Broken(engine::GameObject* parent, int number, const std::string& message,
                           engine::Text* label) {
    engine::GameObject* root = engine::GameObject::Create(TwoDigits(number), parent);
    // Made inactive before the component is added, so that message and label are set by the time
    // the level is switched on and OnEnable reads them.
    root->SetActive(false);
    auto* broken = root->AddComponent<BrokenLevel>();
    broken->message = message;
    broken->label = label;
    return root;
}

// Reads, checks and builds level `number` from `path` (named `shown` in messages); a file that
// cannot be used is logged and leaves a BrokenLevel in its place.
engine::GameObject* MakeLevel(const std::string& path, const std::string& shown, int number,
                              engine::GameObject* parent, engine::Text* label) {
    std::string error;
    engine::GameObject* level = nullptr;
    // Each step runs only if the one before it worked, and they share `error`, so every failure
    // ends in the one log and placeholder below.
    if (const ArtManifest* art = CurrentArt(&error)) {
        if (auto data = ReadLevelFileCached(path, shown, &error)) {
            // A variant given by the file wins over the chapter's. `data` is a copy of the cached
            // level, so filling it in here does not change the cache.
            if (!data->variant) data->variant = ChapterVariant(ChapterOfLevel(number));
            level = BuildLevelTemplate(*data, *art, parent, TwoDigits(number), &error);
        }
    }
    if (level) return level;
    engine::Log(error);
    return Broken(parent, number, error, label);
}

}  // namespace

// The sum of the chapters' level counts: chapters of 10 and 15 levels give 25. 0 means there is no
// usable list, which BuildLevelTemplates treats as an error.
int LastLevelNumber(std::string* error) {
    auto chapters = LoadChapterList(DataManager::ChapterListPath(), error);
    if (!chapters) return 0;
    long long total = 0;
    for (const ChapterData& chapter : *chapters) total += chapter.numLevel;
    // Summed in a wider type and capped, so large counts cannot wrap round to a negative number.
    return int(std::min<long long>(total, std::numeric_limits<int>::max()));
}

const std::string& LevelsDir() {
    static std::string fallback;
    if (!LevelsDirOverride().empty()) return LevelsDirOverride();
    // Worked out again on each call, so it follows the content folder if that changes. The
    // returned reference is to shared storage: copy it to keep the value past a later call or a
    // change of override.
    fallback = (fs::path(DataManager::ContentDir()) / "levels").string();
    return fallback;
}

// An empty `dir` has the same effect as ResetLevelsDir.
void SetLevelsDir(std::string dir) {
    LevelsDirOverride() = std::move(dir);
}

void ResetLevelsDir() {
    LevelsDirOverride().clear();
}

// Slot n - 1 holds the path of level n, and a gap is an empty string: files 1 and 3 alone give
// three slots with the middle one empty. The list ends at the highest number found, so levels
// missing after it are not noticed here.
std::vector<std::string> LevelFiles(const std::string& dir, int lastLevel,
                                    std::vector<std::string>* outside) {
    std::map<int, std::string> found;  // full paths, as the listing makes them
    std::error_code ec;
    // With an error code the iterator does not throw for a folder that cannot be opened; the loop
    // is skipped and the result is empty.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string& path = entry.path().native();
        const std::string_view name = FileName(path);
        const int n = LevelNumber(name);
        if (n == 0) continue;
        if (n < 0 || n > lastLevel) {
            if (outside) outside->emplace_back(name);
            continue;
        }
        // Of two spellings of one number ("level_3", "level_03") the first in name order wins.
        auto [it, added] = found.try_emplace(n, path);
        // The listing comes in no fixed order, so the names are compared: "level_03.json" sorts
        // before "level_3.json" and wins whichever is seen first.
        if (!added && name < FileName(it->second)) it->second = path;
    }
    // Sorted so the messages come in the same order on every run.
    if (outside) std::sort(outside->begin(), outside->end());
    std::vector<std::string> files(found.empty() ? 0 : std::size_t(found.rbegin()->first));
    for (auto& [n, path] : found) files[std::size_t(n - 1)] = std::move(path);
    return files;
}

LevelTemplates BuildLevelTemplates(engine::GameObject* parent, engine::Text* errorLabel,
                                   int playNow) {
    // Problems with the list itself go to `errors`. A file that fails in MakeLevel is logged and
    // gets its placeholder, but is not added there.
    LevelTemplates out;
    const std::string& dir = LevelsDir();
    const std::string shownDir = DisplayPrefix(dir);
    std::string listError;
    const int lastLevel = LastLevelNumber(&listError);
    if (lastLevel == 0) {
        out.errors.push_back("LEVEL: " + listError);
        engine::Log(out.errors.back());
        return out;
    }
    std::vector<std::string> outside;
    std::vector<std::string> files = LevelFiles(dir, lastLevel, &outside);
    // Files outside the chapters are only reported; the levels in range are still built.
    for (const std::string& name : outside) {
        out.errors.push_back("LEVEL: " + shownDir + name +
                             ": not a level of the chapters (levels 1 to " +
                             std::to_string(lastLevel) + "), not read");
        engine::Log(out.errors.back());
    }
    if (files.empty()) {
        out.errors.push_back("LEVEL: " + shownDir + ": no level files (level_01.json, ...)");
        engine::Log(out.errors.back());
        return out;
    }
    // The later builds may run long after this call, so they hold object references and look the
    // objects up again instead of keeping raw pointers.
    const engine::ObjectRef<engine::GameObject> into = parent;
    const engine::ObjectRef<engine::Text> label = errorLabel;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int number = int(i) + 1;
        // The gap still takes its place in the list; without the placeholder, every later level
        // would move down by one.
        if (files[i].empty()) {
            const std::string error = "LEVEL: " + shownDir + TwoDigits(number) + ".json" +
                                      ": missing (levels are numbered from 1 without gaps)";
            engine::Log(error);
            out.errors.push_back(error);
            out.levels.Add(Broken(parent, number, error, errorLabel));
            continue;
        }
        std::string shown = shownDir;
        // Uses the name as it is on disk, so a message about "level_3.json" does not speak of
        // "level_03.json".
        shown += FileName(files[i]);
        if (number == playNow) {
            out.levels.Add(MakeLevel(files[i], shown, number, parent, errorLabel));
            continue;
        }
        // Everything is captured by value because the locals are gone when this runs. The path and
        // shown name are moved out, so neither may be used after this point in the pass.
        out.levels.AddLater(
            [file = std::move(files[i]), shown = std::move(shown), number, into, label] {
                engine::GameObject* under = into.Get();
                // With the parent gone there is nothing to build under, so the result is null and
                // not a BrokenLevel.
                return under ? MakeLevel(file, shown, number, under, label.Get()) : nullptr;
            });
    }
    return out;
}

}  // namespace game
