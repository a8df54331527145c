/*
 * Turns the text of the menu's JSON file into a MenuContent, stopping at the first thing wrong and
 * naming the file and the place in it. ParseMenuContent builds its result in a local object, so a
 * half-read menu is never handed out. LoadMenuContent reads the file, parses it with the art
 * manifest as the sprite check, and only then replaces the one shared g_content; a failed load
 * leaves the earlier content as it was. CurrentMenuContent returns a reference to that same
 * object, so a later successful load changes what a holder of the reference sees.
 */
#include "game/home/menu_content.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <utility>

#include "engine/core/outside_text.h"
#include "game/core/data_manager.h"
#include "game/core/record_json.h"
#include "game/levels/art_catalog.h"

namespace game {

namespace {

using Json = OrderedJson;

MenuContent g_content;

// Returning nullopt lets a parser set its message and leave in one statement, whatever optional
// type it returns. With a null error the message is dropped and the failure still counts.
std::nullopt_t Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return std::nullopt;
}

bool IsHexColour(const std::string& text) {
    // "#9BE07A" has 7 characters and a colour with alpha 9, so a short form such as "#FFF" is
    // refused here. Testing the size first also guarantees that text[0] exists.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // The cast keeps a byte above 127 from reaching isxdigit as a negative number, for which its
    // result is undefined.
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// [x, y], two numbers.
bool GetPoint(const Json& in, engine::Vec2& point) {
    if (!in.is_array() || in.size() != 2) return false;
    return GetValue(in[0], point.x) && GetValue(in[1], point.y) && std::isfinite(point.x) &&
           std::isfinite(point.y);
}

std::optional<MenuAirplane> ParseAirplane(const Json& entry, const std::string& file,
                                          std::string* error,
                                          bool (*knownSprite)(const std::string&)) {
    const std::string where = file + ": airplane";
    if (!entry.is_object()) return Fail(error, where + ": must be an object");
    MenuAirplane plane;
    auto sprite = entry.find("sprite");
    if (sprite == entry.end() || !GetValue(*sprite, plane.sprite) || plane.sprite.empty())
        return Fail(error, where + ": \"sprite\" must name a sprite");
    if (knownSprite && !knownSprite(plane.sprite))
        return Fail(error, where + ": \"sprite\" names \"" + plane.sprite +
                               "\", which the art manifest does not have");
    // The pairs hold pointers into plane, so one loop body fills both ends and the message names
    // the one that failed.
    for (auto [name, point] : {std::pair{"from", &plane.from}, std::pair{"to", &plane.to}}) {
        auto it = entry.find(name);
        if (it == entry.end() || !GetPoint(*it, *point))
            return Fail(error, where + ": \"" + name + "\" must be [x, y] in world units");
    }
    auto seconds = entry.find("seconds");
    // A missing key keeps the default of 0.5 s. Written as !(x > 0), the test refuses NaN along
    // with zero and negative numbers, which x <= 0 would let through.
    if (seconds != entry.end() && (!GetValue(*seconds, plane.seconds) || !(plane.seconds > 0)))
        return Fail(error, where + ": \"seconds\" must be a duration above 0");
    return plane;
}

bool KnownArtSprite(const std::string& sprite) {
    const ArtManifest* art = CurrentArt(nullptr);
    // Without a usable manifest the levels report it; the menu's names cannot be checked.
    return !art || art->Find(sprite) != nullptr;
}

}  // namespace

std::optional<MenuContent> ParseMenuContent(const std::string& text, const std::string& file,
                                            std::string* error,
                                            bool (*knownSprite)(const std::string&)) {
    Json root = ParseJson(text);
    if (root.is_discarded()) return Fail(error, file + ": not valid JSON");
    if (!root.is_object()) return Fail(error, file + ": must be a JSON object");
    MenuContent content;

    // The key must be present, but an empty array is accepted. Order and duplicates are kept as
    // written.
    auto hard = root.find("levelhard");
    if (hard == root.end() || !hard->is_array())
        return Fail(error, file + ": needs a \"levelhard\" array of level numbers");
    for (std::size_t i = 0; i < hard->size(); ++i) {
        int level = 0;
        if (!GetValue((*hard)[i], level) || level < 1)
            return Fail(error, file + ": levelhard[" + std::to_string(i) +
                                   "] must be a level number of at least 1");
        content.levelhard.push_back(level);
    }

    auto chapters = root.find("chapters");
    if (chapters == root.end() || !chapters->is_array())
        return Fail(error, file + ": needs a \"chapters\" array");
    if (chapters->size() < std::size_t(kMinMapChapters))
        return Fail(error, file + ": needs at least " + std::to_string(kMinMapChapters) +
                               " chapters, has " + std::to_string(chapters->size()));
    // The position in the array is the chapter's number, counted from 0 in the messages too, so
    // "chapter 2" is the third entry.
    for (std::size_t i = 0; i < chapters->size(); ++i) {
        const Json& entry = (*chapters)[i];
        const std::string where = file + ": chapter " + std::to_string(i);
        if (!entry.is_object()) return Fail(error, where + ": must be an object");
        MenuChapterLook look;
        auto picture = entry.find("picture");
        if (picture == entry.end() || !GetValue(*picture, look.picture) || look.picture.empty())
            return Fail(error, where + ": \"picture\" must name a sprite");
        if (knownSprite && !knownSprite(look.picture))
            return Fail(error, where + ": \"picture\" names \"" + look.picture +
                                   "\", which the art manifest does not have");
        auto colour = entry.find("color");
        std::string hex;
        if (colour == entry.end() || !GetValue(*colour, hex) || !IsHexColour(hex))
            return Fail(error, where + ": \"color\" must be \"#RRGGBB\" or \"#RRGGBBAA\"");
        look.color = engine::Color::FromHex(hex.c_str());
        content.chapters.push_back(std::move(look));
    }

    auto airplane = root.find("airplane");
    // Without the key the menu has no plane. With it, a faulty entry fails the whole file instead
    // of just losing the plane, and "airplane": null counts as faulty because it is not an object.
    if (airplane != root.end()) {
        content.airplane = ParseAirplane(*airplane, file, error, knownSprite);
        if (!content.airplane) return std::nullopt;
    }
    return content;
}

std::string MenuContentPath() {
    return (std::filesystem::path(DataManager::ContentDir()) / "menu" / "menu.json").string();
}

bool LoadMenuContent(std::string* error) {
    const std::string path = MenuContentPath();
    std::string why;
    const std::optional<std::string> text = engine::ReadOutsideFile(path, &why);
    if (!text) {
        Fail(error, path + ": " + why);
        return false;
    }
    auto content = ParseMenuContent(*text, path, error, KnownArtSprite);
    if (!content) return false;
    g_content = std::move(*content);
    return true;
}

const MenuContent& CurrentMenuContent() {
    return g_content;
}

}  // namespace game
