/*
 * Reads one background sprite name per chapter from the chapter list and keeps the names for the
 * running game. ParseChapterBackgrounds checks the text and stops at the first fault, and
 * LoadChapterBackgrounds feeds it the file and stores the result in g_backgrounds, which
 * CurrentChapterBackgrounds hands out by reference.
 */
#include "game/gameplay/chapter_backgrounds.h"

#include "engine/core/log.h"
#include "engine/core/outside_text.h"
#include "game/core/data_manager.h"
#include "game/core/record_json.h"
#include "game/levels/art_catalog.h"

namespace game {

namespace {

using Json = OrderedJson;

std::vector<std::string> g_backgrounds;

// Returning nullopt lets each check report and leave in one statement; a null `error` drops the
// message.
std::nullopt_t Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return std::nullopt;
}

bool KnownWorldSprite(const std::string& sprite) {
    const ArtManifest* art = CurrentArt(nullptr);
    // Without a usable manifest the levels report it; the names cannot be checked.
    return !art || art->WorldSprite(sprite) != nullptr;
}

}  // namespace

std::optional<std::vector<std::string>> ParseChapterBackgrounds(
    const std::string& text, const std::string& file, std::string* error,
    bool (*knownSprite)(const std::string&)) {
    // Runs before the parser, so text that is nested too deeply never reaches it.
    if (auto deep = engine::JsonNestingFault(text)) return Fail(error, file + ": " + *deep);
    Json root = ParseJson(text);
    if (root.is_discarded()) return Fail(error, file + ": not valid JSON");
    // find is asked only of an object; any other root gives end(), so a wrong root and a missing
    // key share one message.
    auto chapters = root.is_object() ? root.find("chapters") : root.end();
    if (chapters == root.end() || !chapters->is_array())
        return Fail(error, file + ": needs a \"chapters\" array");
    std::vector<std::string> backgrounds;
    for (std::size_t i = 0; i < chapters->size(); ++i) {
        const Json& entry = (*chapters)[i];
        const std::string where = file + ": chapter " + std::to_string(i);
        if (!entry.is_object()) return Fail(error, where + ": must be an object");
        auto background = entry.find("background");
        std::string name;
        if (background == entry.end()) return Fail(error, where + ": \"background\" is missing");
        if (!GetValue(*background, name) || name.empty())
            return Fail(error, where + ": \"background\" must name a sprite");
        if (knownSprite && !knownSprite(name))
            return Fail(error, where + ": \"background\" names " + engine::LogQuote(name) +
                                   ", which is not a world sprite of the art manifest");
        // One name per entry in file order, so a name's position is its chapter index; an empty
        // array gives an empty list, not an error.
        backgrounds.push_back(std::move(name));
    }
    return backgrounds;
}

bool LoadChapterBackgrounds(std::string* error) {
    const std::string path = DataManager::ChapterListPath();
    std::string why;
    const std::optional<std::string> text = engine::ReadOutsideFile(path, &why);
    if (!text) {
        Fail(error, path + ": " + why);
        return false;
    }
    auto backgrounds = ParseChapterBackgrounds(*text, path, error, KnownWorldSprite);
    if (!backgrounds) return false;
    // Replaced only after the whole list has passed, so a failed load keeps the names read before.
    g_backgrounds = std::move(*backgrounds);
    return true;
}

const std::vector<std::string>& CurrentChapterBackgrounds() {
    return g_backgrounds;
}

}  // namespace game
