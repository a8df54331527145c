/*
 * Turns single JSON entries of the art manifest into sprites and rigs. Required members are
 * checked strictly and the first bad one ends the read with a reason, while optional hints are
 * dropped when malformed. An empty result means success; after a reason the output may be half
 * filled and should be thrown away.
 */
#include "game/levels/art_entries.h"

namespace game {

namespace {

using Json = nlohmann::json;

std::optional<engine::Vec2> PairOf(const Json& j) {
    // The array and its length are checked before the elements are touched, so a value of the
    // wrong shape gives nothing instead of an exception.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        return std::nullopt;
    return engine::Vec2{j[0].get<float>(), j[1].get<float>()};
}

std::optional<engine::Vec2> PairAt(const Json& j, const char* key) {
    // Finding a key in a value that is not an object gives the end, so such a value counts as one
    // without the key.
    auto it = j.find(key);
    return it == j.end() ? std::nullopt : PairOf(*it);
}

// Missing or malformed hints are left out: a level that needs one then says which it lacks.
void ReadHints(const Json& j, ArtSprite* s) {
    auto box = j.find("box");
    if (box != j.end() && box->is_object()) {
        auto size = PairAt(*box, "size");
        // A box needs a positive size, but its offset may be missing and is then zero.
        if (size && size->x > 0 && size->y > 0)
            s->box = LevelBox{PairAt(*box, "offset").value_or(engine::Vec2{}), *size};
    }
    s->stand = PairAt(j, "stand");
    // Uses the sprite's size, so that must be read first. On a 2 by 1 sprite, an emblem at (0.75,
    // 0.25) lands at (0.5, 0.25) from the centre.
    if (auto emblem = PairAt(j, "emblem")) {
        // Fractions of the image from its top-left corner, y down.
        s->emblem = engine::Vec2{(emblem->x - 0.5f) * s->size.x, (0.5f - emblem->y) * s->size.y};
    }
    auto scale = j.find("emblem_scale");
    if (scale != j.end() && scale->is_number()) s->emblemScale = scale->get<float>();
}

}  // namespace

std::string ArtText(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<std::string> ReadArtSprite(const Json& j, ArtSprite* s) {
    if (!j.is_object()) return "not an object";
    if (!j.contains("file") || !j["file"].is_string()) return "file must be text";
    s->file = j["file"].get<std::string>();
    std::string space = ArtText(j, "space");
    if (space != "world" && space != "ui") return "space must be \"world\" or \"ui\"";
    s->ui = space == "ui";
    auto size = PairAt(j, "size");
    if (!size || size->x <= 0 || size->y <= 0) return "size must be two positive numbers";
    s->size = *size;
    // Unlike the hints, a pivot that is present but malformed rejects the sprite; without one the
    // centre default stays.
    if (j.contains("pivot")) {
        auto pivot = PairOf(j["pivot"]);
        if (!pivot) return "pivot must be two numbers";
        s->pivot = *pivot;
    }
    // A world sprite of 1.5 by 2 units gets a view box of 150 by 200.
    s->viewBox = s->ui ? s->size : s->size * 100;
    if (j.contains("slice")) {
        const Json& sl = j["slice"];
        if (!sl.is_array() || sl.size() != 4) return "slice must be four numbers";
        std::array<float, 4> insets{};
        for (std::size_t i = 0; i < 4; ++i) {
            if (!sl[i].is_number() || sl[i].get<float>() < 0) return "slice must be four numbers";
            insets[i] = sl[i].get<float>();
        }
        s->slice = insets;
    }
    std::string tile = ArtText(j, "tile");
    // Only "x" and "xy" turn tiling on; other text, or none, leaves both directions off.
    s->tileX = tile == "x" || tile == "xy";
    s->tileY = tile == "xy";
    ReadHints(j, s);
    return std::nullopt;
}

std::optional<std::string> ReadArtRig(const std::string& name, const Json& j, ArtRig* rig) {
    if (!j.is_object() || !j.contains("parts") || !j["parts"].is_array())
        return "parts must be a list";
    rig->name = name;
    rig->kind = ArtText(j, "kind");
    // Parts keep the order of the list, which is their drawing order. An empty list is accepted.
    for (const Json& p : j["parts"]) {
        ArtRigPart part;
        if (!p.is_object() || !p.contains("sprite") || !p["sprite"].is_string())
            return "a part needs a sprite";
        part.slot = ArtText(p, "slot");
        part.sprite = p["sprite"].get<std::string>();
        part.back = ArtText(p, "back");
        auto offset = PairAt(p, "offset");
        if (!offset) return "part " + part.slot + ": offset must be two numbers";
        part.offset = *offset;
        rig->parts.push_back(part);
    }
    return std::nullopt;
}

}  // namespace game
