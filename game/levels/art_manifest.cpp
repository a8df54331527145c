/*
 * Reads the art manifest into maps of sprites, rigs, skins and tints, and answers lookups on them.
 * Load fetches the text and Parse checks it section by section, sprites first because rigs are
 * checked against them. The first fault in a sprite, rig or skin list rejects the whole manifest,
 * so a caller gets a complete one or none. Lookups return pointers into the maps, which last only
 * as long as the manifest they came from.
 */
#include "game/levels/art_manifest.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"
#include "game/gameplay/kind_tag.h"
#include "game/levels/art_entries.h"

namespace game {

namespace {

using Json = nlohmann::json;

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // plain chars outside ASCII can have.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::optional<ArtManifest> ArtManifest::Load(const std::string& path, ArtManifestFault* fault) {
    std::string why;
    auto text = engine::ReadOutsideFile(path, &why);
    if (!text) {
        if (fault) *fault = {ArtManifestFault::Kind::Unreadable, why};
        return std::nullopt;
    }
    return Parse(*text, fault);
}

std::optional<ArtManifest> ArtManifest::Parse(const std::string& text, ArtManifestFault* fault) {
    using Kind = ArtManifestFault::Kind;
    // Gives each failing branch one expression that records the fault, if the caller wants it, and
    // returns the empty result.
    auto fail = [&](Kind kind, const std::string& entry = "") -> std::optional<ArtManifest> {
        if (fault) *fault = {kind, entry};
        return std::nullopt;
    };
    // Nesting is judged on the raw text, so a document that is too deep never reaches the parser.
    if (auto deep = engine::JsonNestingFault(text)) return fail(Kind::TooDeep, *deep);
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // reports as NotJson.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return fail(Kind::NotJson);
    if (!root.contains("sprites") || !root["sprites"].is_object()) return fail(Kind::NoSprites);
    ArtManifest m;
    for (const auto& [name, entry] : root["sprites"].items()) {
        ArtSprite s;
        if (auto bad = ReadArtSprite(entry, &s))
            return fail(Kind::BadEntry, "sprite " + engine::LogEscape(name) + ": " + *bad);
        m.sprites_[name] = s;
    }
    // Rigs, skins and kind tints are optional: a section that is missing or not an object is
    // skipped without a fault.
    if (root.contains("rigs") && root["rigs"].is_object()) {
        for (const auto& [name, entry] : root["rigs"].items()) {
            ArtRig rig;
            if (auto bad = ReadArtRig(name, entry, &rig))
                return fail(Kind::BadEntry, "rig " + engine::LogEscape(name) + ": " + *bad);
            // Works only because the sprites are already in the map. One unknown part sprite
            // rejects the manifest.
            for (const ArtRigPart& p : rig.parts) {
                if (!m.Find(p.sprite))
                    return fail(Kind::BadEntry, "rig " + engine::LogEscape(name) + ": no sprite " +
                                                    engine::LogEscape(p.sprite));
            }
            m.rigs_[name] = rig;
        }
    }
    if (root.contains("skins") && root["skins"].is_object()) {
        for (const auto& [rigName, list] : root["skins"].items()) {
            if (!list.is_array())
                return fail(Kind::BadEntry,
                            "skins " + engine::LogEscape(rigName) + " must be a list");
            for (const Json& s : list) {
                if (!s.is_object())
                    return fail(Kind::BadEntry, "skins " + engine::LogEscape(rigName) +
                                                    ": an entry is not an object");
                m.skins_[rigName].push_back({ArtText(s, "name"), ArtText(s, "head"),
                                             ArtText(s, "body"), ArtText(s, "back_head")});
            }
        }
    }
    if (root.contains("kind_tints") && root["kind_tints"].is_object()) {
        for (const auto& [name, tint] : root["kind_tints"].items()) {
            auto kind = KindFromName(name);
            // An unknown kind name or a tint that is not text is passed over, and that kind then
            // falls back to white in Tint.
            if (kind && tint.is_string())
                m.tints_[*kind] = engine::Color::FromHex(tint.get<std::string>().c_str());
        }
    }
    return m;
}

const ArtSprite* ArtManifest::Find(const std::string& sprite) const {
    auto it = sprites_.find(sprite);
    return it == sprites_.end() ? nullptr : &it->second;
}

const ArtSprite* ArtManifest::WorldSprite(const std::string& sprite) const {
    const ArtSprite* s = Find(sprite);
    return s && !s->ui ? s : nullptr;
}

const ArtRig* ArtManifest::FindRig(const std::string& skeleton) const {
    std::string wanted = Lower(skeleton);
    // The exact name is tried first. Only the wanted name is lowered, not the map's keys, so a rig
    // is found this way when its own name is in lower case.
    if (auto it = rigs_.find(wanted); it != rigs_.end()) return &it->second;
    // Game names such as "Girl" (the kind) or "girl_skeleton": the longest rig name it starts
    // with wins, so "bookboy" is never taken for another rig.
    const ArtRig* best = nullptr;
    for (const auto& [name, rig] : rigs_) {
        // With rigs "book" and "bookboy", the name "bookboy_skeleton" starts with both and the
        // longer one is kept. A rig whose kind equals the whole name ends the search at once,
        // whatever prefix was found before.
        if (wanted.rfind(name, 0) == 0 && (!best || name.size() > best->name.size())) best = &rig;
        if (Lower(rig.kind) == wanted) return &rig;
    }
    return best;
}

const ArtSkin* ArtManifest::FindSkin(const ArtRig& rig, const std::string& skin) const {
    auto it = skins_.find(rig.name);
    if (it == skins_.end()) return nullptr;
    for (const ArtSkin& s : it->second)
        if (s.name == skin) return &s;
    return nullptr;
}

std::string ArtManifest::RigName(PlayerType kind) const {
    // Where two rigs claim a kind, the last by name has it.
    std::string found;
    // The map runs in name order and each match overwrites the one before. A rig whose kind is not
    // a known name matches no kind.
    for (const auto& [name, rig] : rigs_)
        if (KindFromName(rig.kind) == kind) found = name;
    return found;
}

engine::Color ArtManifest::Tint(PlayerType kind) const {
    auto it = tints_.find(kind);
    return it == tints_.end() ? engine::Color::White() : it->second;
}

}  // namespace game
