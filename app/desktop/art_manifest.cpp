#include "app/desktop/art_manifest.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace app::desktop {

namespace {

using nlohmann::json;

std::optional<engine::Vec2> ReadPair(const json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        return std::nullopt;
    return engine::Vec2{j[0].get<float>(), j[1].get<float>()};
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Reads one sprite entry; the reason when it is unusable.
std::optional<std::string> ReadSprite(const json& j, SpriteInfo* s) {
    if (!j.is_object()) return "not an object";
    if (!j.contains("file") || !j["file"].is_string()) return "file must be text";
    s->file = j["file"].get<std::string>();
    std::string space = j.value("space", "");
    if (space != "world" && space != "ui") return "space must be \"world\" or \"ui\"";
    s->ui = space == "ui";
    auto size = j.contains("size") ? ReadPair(j["size"]) : std::nullopt;
    if (!size || size->x <= 0 || size->y <= 0) return "size must be two positive numbers";
    s->size = *size;
    if (j.contains("pivot")) {
        auto pivot = ReadPair(j["pivot"]);
        if (!pivot) return "pivot must be two numbers";
        s->pivot = *pivot;
    }
    s->viewBox = s->ui ? s->size : s->size * 100;
    if (j.contains("slice")) {
        const json& sl = j["slice"];
        if (!sl.is_array() || sl.size() != 4) return "slice must be four numbers";
        std::array<float, 4> insets{};
        for (std::size_t i = 0; i < 4; ++i) {
            if (!sl[i].is_number() || sl[i].get<float>() < 0) return "slice must be four numbers";
            insets[i] = sl[i].get<float>();
        }
        s->slice = insets;
    }
    std::string tile = j.value("tile", "");
    s->tileX = tile == "x" || tile == "xy";
    s->tileY = tile == "xy";
    return std::nullopt;
}

std::optional<std::string> ReadRig(const std::string& name, const json& j, Rig* rig) {
    if (!j.is_object() || !j.contains("parts") || !j["parts"].is_array())
        return "parts must be a list";
    rig->name = name;
    rig->kind = j.value("kind", "");
    for (const json& p : j["parts"]) {
        RigPart part;
        if (!p.is_object() || !p.contains("sprite") || !p["sprite"].is_string())
            return "a part needs a sprite";
        part.slot = p.value("slot", "");
        part.sprite = p["sprite"].get<std::string>();
        part.back = p.value("back", "");
        auto offset = p.contains("offset") ? ReadPair(p["offset"]) : std::nullopt;
        if (!offset) return "part " + part.slot + ": offset must be two numbers";
        part.offset = *offset;
        rig->parts.push_back(part);
    }
    return std::nullopt;
}

}  // namespace

std::optional<ArtManifest> ArtManifest::Load(const std::string& path, std::string* error) {
    std::ifstream file(path);
    if (!file) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, error);
}

std::optional<ArtManifest> ArtManifest::Parse(const std::string& text, const std::string& source,
                                              std::string* error) {
    auto fail = [&](const std::string& what) -> std::optional<ArtManifest> {
        if (error) *error = source + ": " + what;
        return std::nullopt;
    };
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return fail("not valid JSON");
    if (!root.contains("sprites") || !root["sprites"].is_object())
        return fail("sprites must be an object");
    ArtManifest m;
    for (const auto& [name, entry] : root["sprites"].items()) {
        SpriteInfo s;
        if (auto bad = ReadSprite(entry, &s)) return fail("sprite " + name + ": " + *bad);
        m.sprites_[name] = s;
    }
    if (root.contains("rigs") && root["rigs"].is_object()) {
        for (const auto& [name, entry] : root["rigs"].items()) {
            Rig rig;
            if (auto bad = ReadRig(name, entry, &rig)) return fail("rig " + name + ": " + *bad);
            for (const RigPart& p : rig.parts) {
                if (!m.Find(p.sprite)) return fail("rig " + name + ": no sprite " + p.sprite);
            }
            m.rigs_[name] = rig;
        }
    }
    if (root.contains("skins") && root["skins"].is_object()) {
        for (const auto& [rigName, list] : root["skins"].items()) {
            if (!list.is_array()) return fail("skins " + rigName + " must be a list");
            for (const json& s : list) {
                if (!s.is_object()) return fail("skins " + rigName + ": an entry is not an object");
                m.skins_[rigName].push_back({s.value("name", ""), s.value("head", ""),
                                             s.value("body", ""), s.value("back_head", "")});
            }
        }
    }
    return m;
}

const SpriteInfo* ArtManifest::Find(const std::string& sprite) const {
    auto it = sprites_.find(sprite);
    return it == sprites_.end() ? nullptr : &it->second;
}

const Rig* ArtManifest::FindRig(const std::string& skeleton) const {
    std::string wanted = Lower(skeleton);
    if (auto it = rigs_.find(wanted); it != rigs_.end()) return &it->second;
    // Game names such as "Girl" (the kind) or "girl_skeleton": the longest rig name it starts
    // with wins, so "bookboy" is never taken for another rig.
    const Rig* best = nullptr;
    for (const auto& [name, rig] : rigs_) {
        if (wanted.rfind(name, 0) == 0 && (!best || name.size() > best->name.size())) best = &rig;
        if (Lower(rig.kind) == wanted) return &rig;
    }
    return best;
}

const RigSkin* ArtManifest::FindSkin(const Rig& rig, const std::string& skin) const {
    auto it = skins_.find(rig.name);
    if (it == skins_.end()) return nullptr;
    for (const RigSkin& s : it->second)
        if (s.name == skin) return &s;
    return nullptr;
}

}  // namespace app::desktop
