/*
 * Turns the buildings' JSON text into checked content and holds the copy that the menu reads.
 * Loading reads the file as text, parses it into a fresh object and moves that into the shared
 * copy only when the whole text has passed. Parsing goes from the root to chapters to items and
 * stops at the first fault, with a message that names the place. Readers get a reference to the
 * shared copy, so loading or setting has to come before the views are built from it.
 */
#include "game/home/building_content.h"

#include <filesystem>

#include "engine/core/outside_text.h"
#include "game/core/data_manager.h"
#include "game/core/record_json.h"
#include "game/levels/art_catalog.h"

namespace game {

namespace {

using Json = OrderedJson;

// Until a load succeeds or content is set, this is the default: a levelLock of 3 with no chapters
// and no hints.
BuildingContent g_content;

// Returns nullopt so that a parser can report and leave in one return statement. A null `error` is
// allowed and drops the message.
std::nullopt_t Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return std::nullopt;
}

// With no art manifest at hand each name passes, so content can still load then; the names are
// checked only against a manifest that exists.
bool KnownArtSprite(const std::string& sprite) {
    const ArtManifest* art = CurrentArt(nullptr);
    return !art || art->Find(sprite) != nullptr;
}

// A JSON array of exactly `n` numbers into out[0..n).
bool Numbers(const Json& value, std::size_t n, float* out) {
    // The length must match exactly, so neither a missing nor an extra number slips through. On a
    // false return `out` may already hold the numbers before the bad one, so callers must not use
    // it.
    if (!value.is_array() || value.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

// A list of `count` points of two numbers each.
bool Points(const Json& value, std::size_t count, std::vector<engine::Vec2>& out) {
    if (!value.is_array() || value.size() != count) return false;
    for (const Json& p : value) {
        float xy[2];
        if (!Numbers(p, 2, xy)) return false;
        // Points are appended, so `out` has to come in empty for its size to end up as `count`.
        out.push_back({xy[0], xy[1]});
    }
    return true;
}

// The result points into `obj` and is good only while that JSON value lives; null means the key is
// absent, which callers turn into their own message.
const Json* Member(const Json& obj, const char* name) {
    auto it = obj.find(name);
    return it == obj.end() ? nullptr : &*it;
}

std::optional<ItemChild> ParseItem(const Json& entry, int expectedId, const std::string& where,
                                   std::string* error, bool (*knownSprite)(const std::string&)) {
    if (!entry.is_object()) return Fail(error, where + ": must be an object");
    ItemChild item;
    const Json* id = Member(entry, "itemId");
    // The id must equal the item's index in its array: the third entry has to say 2. This lets the
    // order in the list stand for the id.
    if (!id || !GetValue(*id, item.itemId) || item.itemId != expectedId)
        return Fail(error, where + ": \"itemId\" must be " + std::to_string(expectedId) +
                               " (items stand in item-id order)");
    const Json* prices = Member(entry, "goldPrices");
    if (!prices || !prices->is_array() || prices->size() != std::size_t(kBuildingVariants))
        return Fail(error, where + ": \"goldPrices\" must hold the cost of each of the " +
                               std::to_string(kBuildingVariants) + " variants");
    for (const Json& p : *prices) {
        int cost = 0;
        // Both ends are allowed: 1 and 1000000 pass, 0 and 1000001 fail. A building can therefore
        // never be free by its price.
        if (!GetValue(p, cost) || cost < 1 || cost > 1000000)
            return Fail(error, where + ": \"goldPrices\" must be whole costs of 1 to 1000000");
        item.goldPrices.push_back(cost);
    }
    const Json* variants = Member(entry, "variants");
    if (!variants || !variants->is_array() || variants->size() != std::size_t(kBuildingVariants))
        return Fail(error, where + ": \"variants\" must name a picture for each variant");
    for (const Json& v : *variants) {
        std::string sprite;
        if (!GetValue(v, sprite) || sprite.empty())
            return Fail(error, where + ": \"variants\" must be sprite names");
        // With a null `knownSprite` only the form of the name is checked, which lets text be
        // parsed without any art.
        if (knownSprite && !knownSprite(sprite))
            return Fail(error, where + ": \"variants\" names \"" + sprite +
                                   "\", which the art manifest does not have");
        item.imgs.push_back(sprite);
    }
    const Json* placeholder = Member(entry, "placeholder");
    if (!placeholder || !GetValue(*placeholder, item.placeholder) || item.placeholder.empty())
        return Fail(error, where + ": \"placeholder\" must name a sprite");
    if (knownSprite && !knownSprite(item.placeholder))
        return Fail(error, where + ": \"placeholder\" names \"" + item.placeholder +
                               "\", which the art manifest does not have");
    float at[2], size[2];
    const Json* atJson = Member(entry, "at");
    if (!atJson || !Numbers(*atJson, 2, at))
        return Fail(error, where + ": \"at\" must be [x, y] in the chapter picture");
    const Json* sizeJson = Member(entry, "size");
    if (!sizeJson || !Numbers(*sizeJson, 2, size) || size[0] <= 0 || size[1] <= 0)
        return Fail(error, where + ": \"size\" must be [width, height], both above 0");
    item.at = {at[0], at[1]};
    item.size = {size[0], size[1]};
    std::vector<engine::Vec2> slots;
    const Json* position = Member(entry, "positionItem");
    if (!position || !Points(*position, kBuildingVariants, slots))
        return Fail(error, where + ": \"positionItem\" must be one [x, y] per picture slot");
    // The file gives two numbers for each slot, while the chooser's position has three, so z is
    // filled with 0.
    for (engine::Vec2 p : slots) item.positionItem.push_back({p.x, p.y, 0});
    const Json* alone = Member(entry, "positionItemX");
    float x = 0;
    // A single float serves as an array of one here: [0] passes, but a bare 0 or [0, 5] is
    // refused.
    if (!alone || !Numbers(*alone, 1, &x))
        return Fail(error, where + ": \"positionItemX\" must be [x] of a picture shown alone");
    item.positionItemX.push_back(x);
    const Json* sizes = Member(entry, "sizeItem");
    if (!sizes || !Points(*sizes, kBuildingVariants, item.sizeItem))
        return Fail(error, where + ": \"sizeItem\" must be one [width, height] per picture slot");
    // Points checks only shape and type, so the sizes need this second pass to rule out zero and
    // negative values.
    for (engine::Vec2 s : item.sizeItem)
        if (s.x <= 0 || s.y <= 0)
            return Fail(error, where + ": \"sizeItem\" sizes must be above 0");
    return item;
}

}  // namespace

// Nothing shared is touched here, so a failed parse costs only the local object. Unknown keys are
// ignored.
std::optional<BuildingContent> ParseBuildingContent(const std::string& text,
                                                    const std::string& file, std::string* error,
                                                    bool (*knownSprite)(const std::string&)) {
    Json root = ParseJson(text);
    if (root.is_discarded()) return Fail(error, file + ": not valid JSON");
    if (!root.is_object()) return Fail(error, file + ": must be a JSON object");
    BuildingContent content;
    const Json* lock = Member(root, "levelLock");
    // Being at least 1 also matters below, where levelLock is cast to an unsigned size for the
    // chapter count.
    if (!lock || !GetValue(*lock, content.levelLock) || content.levelLock < 1)
        return Fail(error, file + ": \"levelLock\" must be the first chapter without buildings");
    const Json* chapters = Member(root, "chapters");
    if (!chapters || !chapters->is_array())
        return Fail(error, file + ": needs a \"chapters\" array");
    // Chapter indexes start at 0, so a levelLock of 3 needs exactly three entries, for chapters 0,
    // 1 and 2.
    if (chapters->size() != std::size_t(content.levelLock))
        return Fail(error, file + ": needs " + std::to_string(content.levelLock) +
                               " chapters (one below \"levelLock\" each), has " +
                               std::to_string(chapters->size()));
    for (std::size_t c = 0; c < chapters->size(); ++c) {
        const std::string where = file + ": chapter " + std::to_string(c);
        const Json& chapter = (*chapters)[c];
        const Json* items = chapter.is_object() ? Member(chapter, "items") : nullptr;
        if (!items || !items->is_array() || items->size() != std::size_t(kBuildingItems))
            return Fail(error, where + ": needs \"items\", an array of " +
                                   std::to_string(kBuildingItems) + " building items");
        std::vector<ItemChild> list;
        for (std::size_t i = 0; i < items->size(); ++i) {
            auto item = ParseItem((*items)[i], int(i), where + ": item " + std::to_string(i), error,
                                  knownSprite);
            // ParseItem has already written the message, with its full place, so it is passed on
            // untouched.
            if (!item) return std::nullopt;
            list.push_back(std::move(*item));
        }
        content.chapters.push_back(std::move(list));
    }
    // Hints may be left out altogether, which leaves the map empty; when present, each value must
    // be a text.
    if (const Json* hints = Member(root, "hints")) {
        if (!hints->is_object()) return Fail(error, file + ": \"hints\" must be an object");
        for (auto it = hints->begin(); it != hints->end(); ++it) {
            std::string hint;
            if (!GetValue(it.value(), hint))
                return Fail(error, file + ": hints: \"" + it.key() + "\" must be a text");
            content.hints[it.key()] = hint;
        }
    }
    return content;
}

std::string BuildingContentPath() {
    return (std::filesystem::path(DataManager::ContentDir()) / "home" / "buildings.json").string();
}

// On failure the content held before stays in use, and `error` carries the path and the reason.
bool LoadBuildingContent(std::string* error) {
    const std::string path = BuildingContentPath();
    std::string why;
    const std::optional<std::string> text = engine::ReadOutsideFile(path, &why);
    if (!text) {
        Fail(error, path + ": " + why);
        return false;
    }
    auto content = ParseBuildingContent(*text, path, error, KnownArtSprite);
    if (!content) return false;
    g_content = std::move(*content);
    return true;
}

// The reference follows the shared copy: a later load or set replaces what it shows and
// invalidates pointers into its lists.
const BuildingContent& CurrentBuildingContent() {
    return g_content;
}

// Nothing is checked on this way in, so the caller must keep the parser's rules, such as at least
// one picture in each item's `imgs`.
void SetBuildingContent(BuildingContent content) {
    g_content = std::move(content);
}

}  // namespace game
