/*
 * Reads the authored chapter list from a file, checks it record by record and remembers the last
 * good result for each path. The text passes from the file reader to the cache comparison, and
 * only changed text goes on to the parser and the member checks. The first fault found ends the
 * work: its message travels up through the error pointer, and no partly read list is returned.
 */
#include "game/core/chapter_list.h"

#include <limits>
#include <map>

#include "engine/core/outside_text.h"
#include "game/core/record_json.h"

namespace game {

namespace {

using Json = OrderedJson;

// Returns false so that a check can report and leave in one statement; a null error pointer just
// drops the message.
bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// Reads one required member of an authored record.
bool ReadInt(const Json& record, const char* name, int minimum, int& out, const std::string& where,
             std::string* error, int maximum = std::numeric_limits<int>::max()) {
    auto it = record.find(name);
    if (it == record.end()) return Fail(error, where + ": \"" + name + "\" is missing");
    // The value is written to `out` before its range is known, so after a failure `out` may hold a
    // refused number; the caller then discards the whole list.
    if (!GetValue(*it, out) || out < minimum)
        return Fail(error, where + ": \"" + name + "\" must be an integer of at least " +
                               std::to_string(minimum));
    if (out > maximum)
        return Fail(error, where + ": \"" + name + "\" must be at most " + std::to_string(maximum));
    return true;
}

bool ReadChapter(const Json& record, const std::string& where, ChapterData& chapter,
                 std::string* error) {
    if (!record.is_object()) return Fail(error, where + ": must be an object");
    if (!ReadInt(record, "id", 0, chapter.id, where, error)) return false;
    if (!ReadInt(record, "numLevel", 1, chapter.numLevel, where, error, kMaxChapterLevels))
        return false;
    if (!ReadInt(record, "numPieces", 1, chapter.numPieces, where, error)) return false;
    auto name = record.find("name");
    if (name == record.end()) return Fail(error, where + ": \"name\" is missing");
    if (!GetValue(*name, chapter.name) || chapter.name.empty())
        return Fail(error, where + ": \"name\" must be a non-empty text");
    return true;
}

std::optional<std::vector<ChapterData>> ParseChapterList(const std::string& path,
                                                         const std::string& text,
                                                         std::string* error) {
    // Nesting is checked on the raw text, before the parser has to work through it.
    if (auto deep = engine::JsonNestingFault(text)) {
        Fail(error, path + ": " + *deep);
        return std::nullopt;
    }
    Json root = ParseJson(text);
    if (root.is_discarded()) {
        Fail(error, path + ": not valid JSON");
        return std::nullopt;
    }
    // A root that is not an object yields the end iterator, the same result as a missing key, so
    // one test covers both.
    auto list = root.is_object() ? root.find("chapters") : root.end();
    if (list == root.end() || !list->is_array()) {
        Fail(error, path + ": needs a \"chapters\" array");
        return std::nullopt;
    }
    if (list->size() < std::size_t(kMinChapterCount)) {
        Fail(error, path + ": needs at least " + std::to_string(kMinChapterCount) +
                        " chapters, has " + std::to_string(list->size()));
        return std::nullopt;
    }
    std::vector<ChapterData> chapters(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Messages count chapters from 0, matching the chapter index: the first record is "chapter
        // 0".
        std::string where = path + ": chapter " + std::to_string(i);
        if (!ReadChapter((*list)[i], where, chapters[i], error)) return std::nullopt;
    }
    return chapters;
}

struct Parsed {
    std::string text;
    std::vector<ChapterData> chapters;
};

// The last good parse of each path read, by the text it was parsed from.
std::map<std::string, Parsed>& Cache() {
    static std::map<std::string, Parsed> cache;
    return cache;
}

}  // namespace

std::optional<std::vector<ChapterData>> LoadChapterList(const std::string& path,
                                                        std::string* error) {
    std::string why;
    auto text = engine::ReadOutsideFile(path, &why);
    if (!text) {
        Fail(error, path + ": " + why);
        return std::nullopt;
    }
    auto& cache = Cache();
    auto it = cache.find(path);
    // Equal text means an equal result, so the stored list is copied out and the caller may change
    // its copy freely. A failed read above leaves the entry in place, ready if the same text
    // returns.
    if (it != cache.end() && it->second.text == *text) return it->second.chapters;
    auto chapters = ParseChapterList(path, *text, error);
    // Only a good parse is kept: a bad file says what is wrong every time it is read.
    if (!chapters) {
        if (it != cache.end()) cache.erase(it);
        return chapters;
    }
    // The text is moved only here, after parsing has finished with it; the list is copied because
    // it is also returned.
    cache.insert_or_assign(path, Parsed{std::move(*text), *chapters});
    return chapters;
}

}  // namespace game
