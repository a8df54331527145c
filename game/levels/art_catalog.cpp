#include "game/levels/art_catalog.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/core/data_manager.h"
#include "game/gameplay/kind_tag.h"

namespace game {

namespace {

using Json = nlohmann::json;

std::optional<engine::Vec2> PairOf(const Json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        return std::nullopt;
    return engine::Vec2{j[0].get<float>(), j[1].get<float>()};
}

// Missing or malformed optional members are left out: the level then says which box it lacks.
ArtSprite ReadSprite(const Json& j) {
    ArtSprite sprite;
    if (auto size = PairOf(j.value("size", Json()))) sprite.size = *size;
    auto box = j.find("box");
    if (box != j.end() && box->is_object()) {
        auto size = PairOf(box->value("size", Json()));
        if (size && size->x > 0 && size->y > 0)
            sprite.box =
                LevelBox{PairOf(box->value("offset", Json())).value_or(engine::Vec2{}), *size};
    }
    if (auto stand = PairOf(j.value("stand", Json()))) sprite.stand = *stand;
    if (auto emblem = PairOf(j.value("emblem", Json()))) {
        // Fractions of the image from its top-left corner, y down.
        sprite.emblem =
            engine::Vec2{(emblem->x - 0.5f) * sprite.size.x, (0.5f - emblem->y) * sprite.size.y};
    }
    auto scale = j.find("emblem_scale");
    if (scale != j.end() && scale->is_number()) sprite.emblemScale = scale->get<float>();
    return sprite;
}

}  // namespace

std::optional<ArtCatalog> ArtCatalog::Read(const std::string& manifestPath, std::string* error) {
    auto fail = [&](const std::string& what) -> std::optional<ArtCatalog> {
        if (error) *error = "LEVEL: " + manifestPath + ": " + what;
        return std::nullopt;
    };
    std::ifstream in(manifestPath, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    Json root = Json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return fail("not a JSON object");
    auto sprites = root.find("sprites");
    if (sprites == root.end() || !sprites->is_object()) return fail("needs a \"sprites\" object");

    ArtCatalog catalog;
    for (auto it = sprites->begin(); it != sprites->end(); ++it)
        if (it->is_object() && it->value("space", "") == "world")
            catalog.sprites_[it.key()] = ReadSprite(*it);
    auto rigs = root.find("rigs");
    if (rigs != root.end() && rigs->is_object()) {
        for (auto it = rigs->begin(); it != rigs->end(); ++it) {
            if (!it->is_object()) continue;
            if (auto kind = KindFromName(it->value("kind", ""))) catalog.rigs_[*kind] = it.key();
        }
    }
    auto tints = root.find("kind_tints");
    if (tints != root.end() && tints->is_object()) {
        for (auto it = tints->begin(); it != tints->end(); ++it) {
            auto kind = KindFromName(it.key());
            if (kind && it->is_string())
                catalog.tints_[*kind] = engine::Color::FromHex(it->get<std::string>().c_str());
        }
    }
    return catalog;
}

const ArtCatalog* ArtCatalog::Current(std::string* error) {
    static std::string readFrom;
    static std::optional<ArtCatalog> cached;
    static std::string cachedError;
    const std::string path =
        (std::filesystem::path(DataManager::ContentDir()) / "art" / "manifest.json").string();
    if (path != readFrom) {
        readFrom = path;
        cachedError.clear();
        cached = Read(path, &cachedError);
    }
    if (!cached && error) *error = cachedError;
    return cached ? &*cached : nullptr;
}

const ArtSprite* ArtCatalog::Sprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::string ArtCatalog::Rig(PlayerType kind) const {
    auto it = rigs_.find(kind);
    return it == rigs_.end() ? std::string() : it->second;
}

engine::Color ArtCatalog::Tint(PlayerType kind) const {
    auto it = tints_.find(kind);
    return it == tints_.end() ? engine::Color::White() : it->second;
}

}  // namespace game
