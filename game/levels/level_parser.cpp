/*
 * Turns the text of a level file into LevelData or into one error message. ParseLevel goes from
 * text to a JSON tree, then to structs through one function per kind of entry, then to checks that
 * compare the parts with each other. All stages report through one Reader, and a failure in any of
 * them gives no level at all, not a half-filled one. ReadLevelFile puts reading from disk in front
 * of this.
 */
#include "game/levels/level_parser.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"
#include "game/gameplay/kind_tag.h"
#include "game/levels/level_fields.h"
#include "game/levels/level_movers_parser.h"
#include "game/levels/level_variant_parser.h"

namespace game {

namespace {

using namespace levelread;

// Finds where a text stops being JSON, without exceptions: every value is accepted and only
// the error's byte offset is kept.
struct ErrorOffset : nlohmann::json_sax<Json> {
    // Stays 0 unless parse_error is called.
    std::size_t offset = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        offset = position;
        // Tells sax_parse to stop, so the offset kept is that of the first error.
        return false;
    }
};

// Known is given the variant members as well, because ReadCharacterVariant reads them from the
// same object at the end; without them here they would count as unknown.
bool ReadCharacter(Fields f, LevelCharacter& c) {
    if (!f.Known({"playerType", "goalChoose", "position", "isOneWay", "canCollect", "numCollect",
                  "dirStart", "touchArea", "initPos", "lineTut"},
                 kCharacterVariantMembers) ||
        !f.Kind("playerType", c.playerType, kRequired))
        return false;
    // The default goal is the character's own kind. This has to stand after playerType is read and
    // before goalChoose is, so that a goalChoose in the file replaces it.
    c.goalChoose = c.playerType;
    return f.Kind("goalChoose", c.goalChoose) && f.PlayPoint("position", c.position, kRequired) &&
           f.Bool("isOneWay", c.isOneWay) && f.Bool("canCollect", c.canCollect) &&
           f.Int("numCollect", 0, c.numCollect) && f.Facing("dirStart", c.dirStart) &&
           f.Box("touchArea", c.touchArea) && f.PlayPoint("initPos", c.initPos) &&
           f.Points("lineTut", 2, c.lineTut) && ReadCharacterVariant(f, c);
}

// A new member has to be named in Known as well as read in the chain, or files that use it are
// refused.
bool ReadGoal(Fields f, LevelGoal& g) {
    return f.Known({"kind", "position", "box", "stand", "pad"}) &&
           f.Kind("kind", g.kind, kRequired) && f.PlayPoint("position", g.position, kRequired) &&
           f.Box("box", g.box) && f.Point("stand", g.stand) && f.Positive("pad", g.pad);
}

bool ReadPickup(Fields f, LevelPickup& p) {
    if (!f.Known({"tag", "name", "sprite", "position", "box"}) || !f.Text("tag", p.tag, kRequired))
        return false;
    // The match is exact, capitals included: "cake" is refused.
    if (p.tag != "Cake" && p.tag != "Book" && p.tag != "Ball")
        return f.Fail("tag",
                      "unknown pick-up " + engine::LogQuote(p.tag) + " (Cake, Book or Ball)");
    // A pick-up without a name is called by its tag, so a "Cake" entry is named "Cake"; set before
    // the name is read, so that one in the file wins.
    p.name = p.tag;
    return f.Text("name", p.name) && f.Text("sprite", p.sprite) &&
           f.PlayPoint("position", p.position, kRequired) && f.Box("box", p.box);
}

// Only the position is required; a hazard without a sprite keeps the default of LevelHazard.
bool ReadHazard(Fields f, LevelHazard& h) {
    return f.Known({"sprite", "position", "scale", "box"}) && f.Text("sprite", h.sprite) &&
           f.PlayPoint("position", h.position, kRequired) && f.Positive("scale", h.scale) &&
           f.Box("box", h.box);
}

bool ReadRoad(Fields f, LevelRoad& road) {
    return f.Known({"position", "length", "width", "vertical"}) &&
           f.PlayPoint("position", road.position, kRequired) && f.Positive("length", road.length) &&
           f.Positive("width", road.width) && f.Bool("vertical", road.vertical);
}

// Both places are required, since neither has a default that would make sense of the other.
bool ReadGate(Fields f, LevelGate& g) {
    return f.Known({"kind", "switch", "barrier", "vertical"}) &&
           f.Kind("kind", g.kind, kRequired) &&
           f.PlayPoint("switch", g.switchPosition, kRequired) &&
           f.PlayPoint("barrier", g.barrierPosition, kRequired) && f.Bool("vertical", g.vertical);
}

bool ReadScenery(Fields f, LevelScenery& s) {
    return f.Known({"sprite", "position", "scale", "sorting", "flipX"}) &&
           f.Text("sprite", s.sprite, kRequired) && f.Point("position", s.position, kRequired) &&
           f.Positive("scale", s.scale) && f.Int("sorting", -1000, s.sorting) &&
           f.Bool("flipX", s.flipX);
}

// The character is an index from 0 into the level's characters. Whether it exists cannot be told
// from this entry alone, so CheckLevel looks at that later.
bool ReadStroke(Fields f, LevelStroke& s) {
    return f.Known({"character", "stroke"}) && f.Int("character", 0, s.character, kRequired) &&
           f.Points("stroke", 2, s.points, kRequired);
}

// What a file can get right field by field and still get wrong as a whole.
bool CheckLevel(Reader& r, const LevelData& level) {
    // Comes first because the checks below would find nothing wrong with an empty list of
    // characters and no solution.
    if (level.characters.empty())
        return r.Fail("characters", "a level needs at least one character");
    if (level.special && level.characters.size() != 1)
        return r.Fail("special", "the camera introduction wakes one character; this level has " +
                                     std::to_string(level.characters.size()));
    for (std::size_t i = 0; i < level.characters.size(); ++i) {
        const LevelCharacter& c = level.characters[i];
        bool hasGoal = false;
        // Compares with goalChoose, not playerType. One goal is enough for several characters that
        // choose the same kind.
        for (const LevelGoal& g : level.goals) hasGoal = hasGoal || g.kind == c.goalChoose;
        if (!hasGoal)
            return r.Fail(
                Member(Indexed("characters", i), "goalChoose"),
                std::string("no goal of kind '") + KindTag(c.goalChoose) + "' in the level");
    }
    // One flag per character, to make sure that each has exactly one stroke. The strokes
    // themselves may come in any order.
    std::vector<bool> drawn(level.characters.size(), false);
    for (std::size_t i = 0; i < level.solution.size(); ++i) {
        const int who = level.solution[i].character;
        const std::string at = Member(Indexed("solution", i), "character");
        // Must stand before the flag is looked up, as it keeps the index inside `drawn`. With two
        // characters, 0 and 1 are good and 2 is refused. The lower limit of 0 is given in
        // ReadStroke.
        if (who >= int(level.characters.size()))
            return r.Fail(at, "no character " + std::to_string(who));
        if (drawn[std::size_t(who)])
            return r.Fail(at, "character " + std::to_string(who) + " already has a stroke");
        drawn[std::size_t(who)] = true;
    }
    // A level with no solution fails here too, with "character 0 has no stroke".
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (!drawn[i])
            return r.Fail("solution", "character " + std::to_string(i) + " has no stroke");
    return true;
}

}  // namespace

std::optional<LevelData> ParseLevel(const std::string& text, const std::string& file,
                                    std::string* error) {
    Reader r(file);
    // Passes on what the Reader holds, so a failure must be recorded in `r` before this is called.
    // The caller may pass null for `error`.
    auto fail = [&]() -> std::optional<LevelData> {
        if (error) *error = r.error();
        return std::nullopt;
    };
    // Refused before parsing: a value that deep would overflow the stack when printed.
    if (auto deep = engine::JsonNestingFault(text)) {
        r.Fail("", *deep);
        return fail();
    }
    // The last argument turns exceptions off: bad text gives a discarded value instead.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        // The discarded value does not say where the text went wrong, so bad text is gone through
        // a second time for the position. Good files are parsed only once.
        ErrorOffset where;
        Json::sax_parse(text, &where);
        // The parser counts the offending byte itself.
        const std::size_t at = where.offset > 0 ? where.offset - 1 : 0;
        // If the fifth byte is the bad one, the offset is 5 and the index given here is 4. An
        // offset of 0 is kept at 0, as taking one from it would wrap round to a huge number.
        r.Fail("", "not valid JSON (" + engine::LineAndColumn(text, at) + ")");
        return fail();
    }
    Fields top(r, root, "");
    LevelData level;
    level.file = file;
    // Runs left to right and stops at the first failure: unknown members, then each part, then the
    // checks across parts, which need the characters, goals and solution already read. The mover
    // members are listed one by one, so a fifth in kMoverMembers has to be added here by hand.
    if (!top.Known({"title", "special", "characters", "goals", "pickups", "hazards", "roads",
                    "gates", "scenery", "solution", kMoverMembers[0], kMoverMembers[1],
                    kMoverMembers[2], kMoverMembers[3]},
                   kVariantMembers) ||
        !top.Text("title", level.title) || !top.Bool("special", level.special) ||
        !ReadList(r, root, "characters", level.characters, ReadCharacter) ||
        !ReadList(r, root, "goals", level.goals, ReadGoal) ||
        !ReadList(r, root, "pickups", level.pickups, ReadPickup) ||
        !ReadList(r, root, "hazards", level.hazards, ReadHazard) ||
        !ReadList(r, root, "roads", level.roads, ReadRoad) ||
        !ReadList(r, root, "gates", level.gates, ReadGate) ||
        !ReadList(r, root, "scenery", level.scenery, ReadScenery) || !ReadMovers(r, root, level) ||
        !ReadList(r, root, "solution", level.solution, ReadStroke) ||
        !ReadVariantMembers(r, root, level) || !CheckLevel(r, level) ||
        !CheckVariantMembers(r, level))
        return fail();
    return level;
}

// `path` is what gets opened, while `file` is only the name shown in the message, as in "LEVEL:
// level_3.json: " and the reason.
std::optional<std::string> ReadLevelText(const std::string& path, const std::string& file,
                                         std::string* error) {
    std::string why;
    auto text = engine::ReadOutsideFile(path, &why);
    if (!text && error) *error = "LEVEL: " + file + ": " + why;
    return text;
}

std::optional<LevelData> ReadLevelFile(const std::string& path, const std::string& file,
                                       std::string* error) {
    auto text = ReadLevelText(path, file, error);
    // The message is already in *error from ReadLevelText, in the same place where ParseLevel
    // would put its own.
    if (!text) return std::nullopt;
    return ParseLevel(*text, file, error);
}

}  // namespace game
