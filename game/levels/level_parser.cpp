#include "game/levels/level_parser.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"
#include "game/gameplay/kind_tag.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Finds where a text stops being JSON, without exceptions: every value is accepted and only
// the error's byte offset is kept.
struct ErrorOffset : nlohmann::json_sax<Json> {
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
        return false;
    }
};

std::string Indexed(const std::string& where, std::size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

std::string Member(const std::string& where, const char* name) {
    return where.empty() ? name : where + "." + name;
}

std::string PointText(engine::Vec2 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

// "(x -2.5 to 2.5, y -4.3 to 2.7)"
std::string PlayAreaText() {
    std::ostringstream out;
    out << "(x " << PlayArea::kMinX << " to " << PlayArea::kMaxX << ", y " << PlayArea::kMinY
        << " to " << PlayArea::kMaxY << ": below the title)";
    return out.str();
}

// Reads values with the place they came from, keeping the first problem found.
class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    const std::string& error() const { return error_; }

    bool Fail(const std::string& where, const std::string& what) {
        if (error_.empty())
            error_ = "LEVEL: " + file_ + ": " + (where.empty() ? "" : where + ": ") + what;
        return false;
    }

    bool Number(const Json& j, const std::string& where, float& out) {
        // A float holds less than a JSON number: 1e300 would become infinite.
        if (!j.is_number() || !std::isfinite(j.get<float>()))
            return Fail(where, "must be a number");
        out = j.get<float>();
        return true;
    }

    bool Point(const Json& j, const std::string& where, engine::Vec2& out) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            return Fail(where, "must be a point [x, y]");
        out = {j[0].get<float>(), j[1].get<float>()};
        return (std::isfinite(out.x) && std::isfinite(out.y)) ||
               Fail(where, "must be a point [x, y]");
    }

    bool PlayPoint(const Json& j, const std::string& where, engine::Vec2& out) {
        if (!Point(j, where, out)) return false;
        if (PlayArea::Contains(out)) return true;
        return Fail(where, PointText(out) + " is outside the play area " + PlayAreaText());
    }

  private:
    std::string file_;
    std::string error_;
};

constexpr bool kRequired = true;

// The members of one object of the file. Each read checks its member's type and range; a
// missing member fails when required and otherwise leaves the default in place.
class Fields {
  public:
    Fields(Reader& r, const Json& j, std::string where) : r_(r), j_(j), where_(std::move(where)) {}

    bool Fail(const char* name, const std::string& what) {
        return r_.Fail(Member(where_, name), what);
    }

    // An object whose members are all among `known`, so a misspelt field is caught.
    bool Known(std::initializer_list<const char*> known) {
        if (!j_.is_object()) return r_.Fail(where_, "must be an object");
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            bool listed = false;
            for (const char* name : known) listed = listed || it.key() == name;
            if (!listed) return r_.Fail(where_, "unknown member " + engine::LogQuote(it.key()));
        }
        return true;
    }

    bool Point(const char* name, engine::Vec2& out, bool required = false) {
        return Read(name, required,
                    [&](const Json& v, const std::string& at) { return r_.Point(v, at, out); });
    }
    bool PlayPoint(const char* name, engine::Vec2& out, bool required = false) {
        return Read(name, required,
                    [&](const Json& v, const std::string& at) { return r_.PlayPoint(v, at, out); });
    }
    bool Point(const char* name, std::optional<engine::Vec2>& out) {
        return Optional(name, out, [this](const char* n, engine::Vec2& p) { return Point(n, p); });
    }
    bool PlayPoint(const char* name, std::optional<engine::Vec2>& out) {
        return Optional(name, out,
                        [this](const char* n, engine::Vec2& p) { return PlayPoint(n, p); });
    }
    bool Positive(const char* name, float& out) {
        return Read(name, false, [&](const Json& v, const std::string& at) {
            return r_.Number(v, at, out) && (out > 0 || r_.Fail(at, "must be above 0"));
        });
    }
    bool Facing(const char* name, float& out) {
        return Read(name, false, [&](const Json& v, const std::string& at) {
            if (!r_.Number(v, at, out)) return false;
            return out == 1 || out == -1 ||
                   r_.Fail(at, "must be 1 (facing left) or -1 (facing right)");
        });
    }
    bool Int(const char* name, int minimum, int& out, bool required = false) {
        return Read(name, required, [&](const Json& v, const std::string& at) {
            if (!v.is_number_integer()) return r_.Fail(at, "must be an integer");
            // Past the signed range a number is kept unsigned, and would read as a small
            // negative one.
            const bool huge =
                v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(kMaxInt);
            const long long value = huge ? kMaxInt + 1 : v.get<long long>();
            if (value < minimum || value > kMaxInt)
                return r_.Fail(at, "must be an integer from " + std::to_string(minimum) + " to " +
                                       std::to_string(kMaxInt));
            out = int(value);
            return true;
        });
    }
    bool Bool(const char* name, bool& out) {
        return Read(name, false, [&](const Json& v, const std::string& at) {
            if (!v.is_boolean()) return r_.Fail(at, "must be true or false");
            out = v.get<bool>();
            return true;
        });
    }
    bool Text(const char* name, std::string& out, bool required = false) {
        return Read(name, required, [&](const Json& v, const std::string& at) {
            if (!v.is_string() || v.get_ref<const std::string&>().empty())
                return r_.Fail(at, "must be a non-empty text");
            out = v.get<std::string>();
            return true;
        });
    }
    bool Kind(const char* name, PlayerType& out, bool required = false) {
        return Read(name, required, [&](const Json& v, const std::string& at) {
            auto kind =
                v.is_string() ? KindFromName(v.get_ref<const std::string&>()) : std::nullopt;
            if (!kind || *kind == PlayerType::None)
                return r_.Fail(
                    at, "unknown kind " +
                            engine::LogQuote(v.is_string() ? v.get<std::string>() : v.dump()));
            out = *kind;
            return true;
        });
    }
    bool Points(const char* name, std::size_t minimum, std::vector<engine::Vec2>& out,
                bool required = false) {
        return Read(name, required, [&](const Json& v, const std::string& at) {
            if (!v.is_array() || v.size() < minimum)
                return r_.Fail(at,
                               "must be a list of at least " + std::to_string(minimum) + " points");
            out.resize(v.size());
            for (std::size_t i = 0; i < v.size(); ++i)
                if (!r_.PlayPoint(v[i], Indexed(at, i), out[i])) return false;
            return true;
        });
    }
    bool Box(const char* name, LevelBox& out) {
        return Read(name, false, [&](const Json& v, const std::string& at) {
            Fields box(r_, v, at);
            if (!box.Known({"offset", "size"}) || !box.Point("size", out.size, kRequired) ||
                !box.Point("offset", out.offset))
                return false;
            return (out.size.x > 0 && out.size.y > 0) ||
                   box.Fail("size", "must be above 0 both ways");
        });
    }
    bool Box(const char* name, std::optional<LevelBox>& out) {
        return Optional(name, out, [this](const char* n, LevelBox& b) { return Box(n, b); });
    }

  private:
    static constexpr long long kMaxInt = 1000000;

    template <class F>
    bool Read(const char* name, bool required, F read) {
        auto it = j_.find(name);
        if (it == j_.end()) return !required || Fail(name, "missing");
        return read(*it, Member(where_, name));
    }
    template <class T, class F>
    bool Optional(const char* name, std::optional<T>& out, F read) {
        if (!j_.contains(name)) return true;
        T value{};
        if (!read(name, value)) return false;
        out = value;
        return true;
    }

    Reader& r_;
    const Json& j_;
    std::string where_;
};

bool ReadCharacter(Fields f, LevelCharacter& c) {
    if (!f.Known({"playerType", "goalChoose", "position", "isOneWay", "canCollect", "numCollect",
                  "dirStart", "touchArea", "initPos", "lineTut"}) ||
        !f.Kind("playerType", c.playerType, kRequired))
        return false;
    c.goalChoose = c.playerType;
    return f.Kind("goalChoose", c.goalChoose) && f.PlayPoint("position", c.position, kRequired) &&
           f.Bool("isOneWay", c.isOneWay) && f.Bool("canCollect", c.canCollect) &&
           f.Int("numCollect", 0, c.numCollect) && f.Facing("dirStart", c.dirStart) &&
           f.Box("touchArea", c.touchArea) && f.PlayPoint("initPos", c.initPos) &&
           f.Points("lineTut", 2, c.lineTut);
}

bool ReadGoal(Fields f, LevelGoal& g) {
    return f.Known({"kind", "position", "box", "stand"}) && f.Kind("kind", g.kind, kRequired) &&
           f.PlayPoint("position", g.position, kRequired) && f.Box("box", g.box) &&
           f.Point("stand", g.stand);
}

bool ReadPickup(Fields f, LevelPickup& p) {
    if (!f.Known({"tag", "name", "position", "box"}) || !f.Text("tag", p.tag, kRequired))
        return false;
    if (p.tag != "Cake" && p.tag != "Book" && p.tag != "Ball")
        return f.Fail("tag",
                      "unknown pick-up " + engine::LogQuote(p.tag) + " (Cake, Book or Ball)");
    p.name = p.tag;
    return f.Text("name", p.name) && f.PlayPoint("position", p.position, kRequired) &&
           f.Box("box", p.box);
}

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

bool ReadStroke(Fields f, LevelStroke& s) {
    return f.Known({"character", "stroke"}) && f.Int("character", 0, s.character, kRequired) &&
           f.Points("stroke", 2, s.points, kRequired);
}

// A list member, absent meaning empty.
template <class T>
bool ReadList(Reader& r, const Json& root, const char* name, std::vector<T>& out,
              bool (*read)(Fields, T&)) {
    auto it = root.find(name);
    if (it == root.end()) return true;
    if (!it->is_array()) return r.Fail(name, "must be a list");
    out.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i)
        if (!read(Fields(r, (*it)[i], Indexed(name, i)), out[i])) return false;
    return true;
}

// What a file can get right field by field and still get wrong as a whole.
bool CheckLevel(Reader& r, const LevelData& level) {
    if (level.characters.empty())
        return r.Fail("characters", "a level needs at least one character");
    for (std::size_t i = 0; i < level.characters.size(); ++i) {
        const LevelCharacter& c = level.characters[i];
        bool hasGoal = false;
        for (const LevelGoal& g : level.goals) hasGoal = hasGoal || g.kind == c.goalChoose;
        if (!hasGoal)
            return r.Fail(
                Member(Indexed("characters", i), "goalChoose"),
                std::string("no goal of kind '") + KindTag(c.goalChoose) + "' in the level");
    }
    std::vector<bool> drawn(level.characters.size(), false);
    for (std::size_t i = 0; i < level.solution.size(); ++i) {
        const int who = level.solution[i].character;
        const std::string at = Member(Indexed("solution", i), "character");
        if (who >= int(level.characters.size()))
            return r.Fail(at, "no character " + std::to_string(who));
        if (drawn[std::size_t(who)])
            return r.Fail(at, "character " + std::to_string(who) + " already has a stroke");
        drawn[std::size_t(who)] = true;
    }
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (!drawn[i])
            return r.Fail("solution", "character " + std::to_string(i) + " has no stroke");
    return true;
}

}  // namespace

std::optional<LevelData> ParseLevel(const std::string& text, const std::string& file,
                                    std::string* error) {
    Reader r(file);
    auto fail = [&]() -> std::optional<LevelData> {
        if (error) *error = r.error();
        return std::nullopt;
    };
    // Refused before parsing: a value that deep would overflow the stack when printed.
    if (auto deep = engine::JsonNestingFault(text)) {
        r.Fail("", *deep);
        return fail();
    }
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        ErrorOffset where;
        Json::sax_parse(text, &where);
        // The parser counts the offending byte itself.
        const std::size_t at = where.offset > 0 ? where.offset - 1 : 0;
        r.Fail("", "not valid JSON (" + engine::LineAndColumn(text, at) + ")");
        return fail();
    }
    Fields top(r, root, "");
    LevelData level;
    level.file = file;
    if (!top.Known({"title", "characters", "goals", "pickups", "hazards", "roads", "gates",
                    "scenery", "solution"}) ||
        !top.Text("title", level.title) ||
        !ReadList(r, root, "characters", level.characters, ReadCharacter) ||
        !ReadList(r, root, "goals", level.goals, ReadGoal) ||
        !ReadList(r, root, "pickups", level.pickups, ReadPickup) ||
        !ReadList(r, root, "hazards", level.hazards, ReadHazard) ||
        !ReadList(r, root, "roads", level.roads, ReadRoad) ||
        !ReadList(r, root, "gates", level.gates, ReadGate) ||
        !ReadList(r, root, "scenery", level.scenery, ReadScenery) ||
        !ReadList(r, root, "solution", level.solution, ReadStroke) || !CheckLevel(r, level))
        return fail();
    return level;
}

std::optional<LevelData> ReadLevelFile(const std::string& path, const std::string& file,
                                       std::string* error) {
    std::string why;
    auto text = engine::ReadOutsideFile(path, &why);
    if (!text) {
        if (error) *error = "LEVEL: " + file + ": " + why;
        return std::nullopt;
    }
    return ParseLevel(*text, file, error);
}

}  // namespace game
