/*
 * Reads the moving things of a level's JSON into LevelData and checks them on the way. ReadMovers
 * gives each list to ReadList with a function that reads one entry, and reads the single bus
 * itself. Those functions chain their reads so that the first failure ends the entry, and the
 * Reader keeps the message. Optional members left out keep the defaults of their structs.
 */
#include "game/levels/level_movers_parser.h"

#include "engine/core/log.h"

namespace game::levelread {

namespace {

// A text member that must be one of a few words.
template <class T, std::size_t N>
bool Choice(Fields& f, const char* name, const std::pair<const char*, T> (&words)[N], T& out,
            bool required = false) {
    std::string word;
    if (!f.Text(name, word, required)) return false;
    // An optional word left out stays empty here, and `out` keeps the default it came with.
    if (word.empty()) return true;
    std::string listed;
    for (std::size_t i = 0; i < N; ++i) {
        if (word == words[i].first) {
            out = words[i].second;
            return true;
        }
        // Collects the words passed over, for the message: kLoops gives "pingpong, loop or once".
        listed += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(words[i].first);
    }
    return f.Fail(
        name, "unknown " + std::string(name) + " " + engine::LogQuote(word) + " (" + listed + ")");
}

constexpr std::pair<const char*, engine::PathLoop> kLoops[] = {
    {"pingpong", engine::PathLoop::PingPong},
    {"loop", engine::PathLoop::Loop},
    {"once", engine::PathLoop::Once}};

constexpr std::pair<const char*, DecorationMotion> kMotions[] = {
    {"rotate", DecorationMotion::Rotate},
    {"loop", DecorationMotion::Loop},
    {"slide", DecorationMotion::Slide}};

bool ReadMonster(Fields f, LevelMonster& m) {
    return f.Known({"sprite", "route", "speed", "loop", "scale", "box"}) &&
           f.Text("sprite", m.sprite) && f.Points("route", 2, m.route, kRequired) &&
           f.Positive("speed", m.speed) && Choice(f, "loop", kLoops, m.loop) &&
           f.Positive("scale", m.scale) && f.Box("box", m.box);
}

bool ReadPlatform(Fields f, LevelPlatform& p) {
    return f.Known({"sprite", "position", "to", "time", "scale", "box"}) &&
           f.Text("sprite", p.sprite) && f.PlayPoint("position", p.position, kRequired) &&
           f.PlayPoint("to", p.to, kRequired) && f.Positive("time", p.time) &&
           f.Positive("scale", p.scale) && f.Box("box", p.box);
}

bool ReadBus(Fields f, LevelBus& b) {
    // Only the optional matters afterwards: without leaveY it stays empty, and the builder falls
    // back on the stop's height.
    float leaveY = 0;
    if (!f.Known({"position", "stop", "leaveY", "time", "dirStart"}) ||
        !f.Point("position", b.position, kRequired) || !f.Point("stop", b.stop, kRequired) ||
        !f.Positive("time", b.time) || !f.Facing("dirStart", b.dirStart) ||
        !f.Number("leaveY", leaveY, &b.leaveY))
        return false;
    return true;
}

bool ReadDecoration(Fields f, LevelDecoration& d) {
    if (!f.Known({"sprite", "position", "motion", "to", "time", "scale", "sorting", "flipX"}) ||
        !f.Text("sprite", d.sprite, kRequired) || !f.Point("position", d.position, kRequired) ||
        !Choice(f, "motion", kMotions, d.motion, kRequired))
        return false;
    // A loop and a slide go somewhere; a spin stays put.
    const bool travels = d.motion != DecorationMotion::Rotate;
    if (!travels && f.Has("to")) return f.Fail("to", "a rotating decoration goes nowhere");
    // `travels` makes "to" required for a loop or a slide, which is why the motion has to be read
    // before it.
    return f.Point("to", d.to, travels) && f.Positive("time", d.time) &&
           f.Positive("scale", d.scale) && f.Int("sorting", -1000, d.sorting) &&
           f.Bool("flipX", d.flipX);
}

}  // namespace

bool ReadMovers(Reader& r, const Json& root, LevelData& level) {
    // The order here decides which problem is reported first, whatever the order in the file.
    // Lists already read stay in `level` after a failure; ParseLevel then drops the whole level.
    if (!ReadList(r, root, "monsters", level.monsters, ReadMonster) ||
        !ReadList(r, root, "platforms", level.platforms, ReadPlatform) ||
        !ReadList(r, root, "decorations", level.decorations, ReadDecoration))
        return false;
    auto bus = root.find("bus");
    if (bus == root.end()) return true;
    // Read into a local first, so level.bus is set only from a bus that was read in full.
    LevelBus read;
    if (!ReadBus(Fields(r, *bus, "bus"), read)) return false;
    level.bus = read;
    return true;
}

}  // namespace game::levelread
