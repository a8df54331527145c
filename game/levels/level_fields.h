/*
 * Turns the members of parsed JSON into typed values and stops at the first bad one. ReadList
 * wraps each entry of a list in a Fields and hands it to a read function; the typed reads there go
 * through Read, which finds the member and builds its place, and bad values are reported to the
 * one Reader they share. A failure travels up as false while the Reader holds the message, so
 * reads can be joined with && or left by an early return. Known belongs first on an object,
 * because the other reads treat a value that is not an object as one with no members.
 */
#pragma once
// The pieces the level file's readers are made of: a Reader that keeps the first problem found
// with the place it came from, and Fields, the members of one object of the file, each read with
// its type and range checked. Used by the level parser and by the readers of each family of
// level objects (chapter variants, moving hazards).
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/gameplay/kind_tag.h"
#include "game/gameplay/play_area.h"
#include "game/levels/level_data.h"

namespace game::levelread {

using Json = nlohmann::json;

// Places count from zero: the second entry of "goals" is "goals[1]".
inline std::string Indexed(const std::string& where, std::size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

// A member of the root has nothing before it, so "title" stays "title", while "box" inside
// "goals[1]" becomes "goals[1].box".
inline std::string Member(const std::string& where, const char* name) {
    return where.empty() ? name : where + "." + name;
}

// Streamed because std::to_string pads a float to six decimals: this gives "(3, -4.5)", not
// "(3.000000, -4.500000)".
inline std::string PointText(engine::Vec2 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

// "(x -2.5 to 2.5, y -4.3 to 2.7)"
inline std::string PlayAreaText() {
    // The limits come from PlayArea, so the message follows when they are changed there.
    std::ostringstream out;
    out << "(x " << PlayArea::kMinX << " to " << PlayArea::kMaxX << ", y " << PlayArea::kMinY
        << " to " << PlayArea::kMaxY << ": below the title)";
    return out.str();
}

// Reads values with the place they came from, keeping the first problem found.
class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Empty until something fails, as a stored message has at least its "LEVEL: " prefix.
    const std::string& error() const { return error_; }

    // Returns false in every case, so a check can end in "ok || Fail(...)". Only the first call
    // stores its text; later ones, often knock-on failures of the same problem, leave it alone. An
    // empty `where` stands for the file as a whole and is left out of the message.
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
        // Written before the finite check, so after a failure `out` may hold an infinite value and
        // must not be used.
        out = {j[0].get<float>(), j[1].get<float>()};
        return (std::isfinite(out.x) && std::isfinite(out.y)) ||
               Fail(where, "must be a point [x, y]");
    }

    bool PlayPoint(const Json& j, const std::string& where, engine::Vec2& out) {
        // A malformed point has already been reported by Point; the message below is only for a
        // well-formed one that lies outside.
        if (!Point(j, where, out)) return false;
        if (PlayArea::Contains(out)) return true;
        return Fail(where, PointText(out) + " is outside the play area " + PlayAreaText());
    }

  private:
    std::string file_;
    std::string error_;
};

inline constexpr bool kRequired = true;

// The members of one object of the file. Each read checks its member's type and range; a
// missing member fails when required and otherwise leaves the default in place.
class Fields {
  public:
    // Keeps references to the reader and the JSON value, so both must outlive this object; only
    // the place is its own copy.
    Fields(Reader& r, const Json& j, std::string where) : r_(r), j_(j), where_(std::move(where)) {}

    bool Fail(const char* name, const std::string& what) {
        return r_.Fail(Member(where_, name), what);
    }

    // An object whose members are all among `known`, so a misspelt field is caught.
    bool Known(std::initializer_list<const char*> known,
               const std::vector<const char*>& more = {}) {
        // Needed before the loop, which asks for keys, and only an object has them.
        if (!j_.is_object()) return r_.Fail(where_, "must be an object");
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            bool listed = false;
            for (const char* name : known) listed = listed || it.key() == name;
            for (const char* name : more) listed = listed || it.key() == name;
            // One stray name is enough to refuse the object, even when its other members are good.
            if (!listed) return r_.Fail(where_, "unknown member " + engine::LogQuote(it.key()));
        }
        return true;
    }

    bool Has(const char* name) const { return j_.is_object() && j_.contains(name); }

    // `given`, when asked for, is set only when the member is there.
    bool Number(const char* name, float& out, std::optional<float>* given = nullptr) {
        // `given` tells a member that was written from a default left in place, which `out` alone
        // cannot show when both have the same value.
        return Read(name, false, [&](const Json& v, const std::string& at) {
            if (!r_.Number(v, at, out)) return false;
            if (given) *given = out;
            return true;
        });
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
        // The lambda's parameter is a plain Vec2, which picks the overload above; passing the
        // optional on would call this one again.
        return Optional(name, out, [this](const char* n, engine::Vec2& p) { return Point(n, p); });
    }
    bool PlayPoint(const char* name, std::optional<engine::Vec2>& out) {
        return Optional(name, out,
                        [this](const char* n, engine::Vec2& p) { return PlayPoint(n, p); });
    }
    bool Positive(const char* name, float& out) {
        return Read(name, false, [&](const Json& v, const std::string& at) {
            // Zero is refused along with negative values. `out` is already overwritten when this
            // check fails.
            return r_.Number(v, at, out) && (out > 0 || r_.Fail(at, "must be above 0"));
        });
    }
    bool Facing(const char* name, float& out) {
        return Read(name, false, [&](const Json& v, const std::string& at) {
            if (!r_.Number(v, at, out)) return false;
            // An exact comparison is enough, since 1 and -1 have exact float values; 0.5 or 2 is
            // refused rather than reduced to its sign.
            return out == 1 || out == -1 ||
                   r_.Fail(at, "must be 1 (facing left) or -1 (facing right)");
        });
    }
    bool Int(const char* name, int minimum, int& out, bool required = false) {
        return Read(name, required, [&](const Json& v, const std::string& at) {
            // Goes by how the number is written: 5 passes, 5.0 is a floating-point value and does
            // not.
            if (!v.is_number_integer()) return r_.Fail(at, "must be an integer");
            // Past the signed range a number is kept unsigned, and would read as a small
            // negative one.
            const bool huge =
                v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(kMaxInt);
            // Any value just over the limit will do for a huge number: 3000000000 becomes 1000001
            // and fails the range check below.
            const long long value = huge ? kMaxInt + 1 : v.get<long long>();
            if (value < minimum || value > kMaxInt)
                return r_.Fail(at, "must be an integer from " + std::to_string(minimum) + " to " +
                                       std::to_string(kMaxInt));
            // The cast loses nothing: the value lies between `minimum`, itself an int, and a
            // million.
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
            // The type is tested first because get_ref throws on a value that is not a string.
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
            // None is a value of the enum but not a kind a level may name, so it is refused like
            // an unknown name.
            if (!kind || *kind == PlayerType::None)
                return r_.Fail(
                    at, "unknown kind " +
                            engine::LogQuote(v.is_string() ? v.get<std::string>() : v.dump()));
            // Set only on success, so a bad name leaves the default kind in place.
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
            // Sized up front so each point is read straight into its slot; when one fails, those
            // after it stay as they were, and the list is not usable.
            out.resize(v.size());
            for (std::size_t i = 0; i < v.size(); ++i)
                if (!r_.PlayPoint(v[i], Indexed(at, i), out[i])) return false;
            return true;
        });
    }
    bool Box(const char* name, LevelBox& out) {
        return Read(name, false, [&](const Json& v, const std::string& at) {
            // A reader of its own for the nested object, with the box's place as its start, so a
            // bad width is reported under "box.size" and not just "box".
            Fields box(r_, v, at);
            if (!box.Known({"offset", "size"}) || !box.Point("size", out.size, kRequired) ||
                !box.Point("offset", out.offset))
                return false;
            // Both sides must be positive: a size of [2, 0] fails although its width is good. The
            // offset is optional and keeps the value `out` came with.
            return (out.size.x > 0 && out.size.y > 0) ||
                   box.Fail("size", "must be above 0 both ways");
        });
    }
    bool Box(const char* name, std::optional<LevelBox>& out) {
        return Optional(name, out, [this](const char* n, LevelBox& b) { return Box(n, b); });
    }

    Reader& reader() { return r_; }

    // Member `name` read by `read(value, where)`; a missing one fails when required.
    template <class F>
    bool Read(const char* name, bool required, F read) {
        // find gives end() for a value that is not an object too, so such a value reads as having
        // no members here.
        auto it = j_.find(name);
        if (it == j_.end()) return !required || Fail(name, "missing");
        // The callback runs only for a member that exists, and gets its full place for messages.
        return read(*it, Member(where_, name));
    }

  private:
    // The top of the range for Int, wide enough in type that adding 1 or comparing with a parsed
    // 64-bit number cannot overflow.
    static constexpr long long kMaxInt = 1000000;

    template <class T, class F>
    bool Optional(const char* name, std::optional<T>& out, F read) {
        // Absent is a success that leaves `out` as it was, which lets a caller tell "not given"
        // from any value.
        if (!j_.contains(name)) return true;
        // Read into a local first, so a failed read never leaves a half-read value in `out`.
        T value{};
        if (!read(name, value)) return false;
        out = value;
        return true;
    }

    Reader& r_;
    const Json& j_;
    std::string where_;
};

// A list member, absent meaning empty.
template <class T>
bool ReadList(Reader& r, const Json& root, const char* name, std::vector<T>& out,
              bool (*read)(Fields, T&)) {
    // Also end() when `root` is not an object, so the caller has to check that beforehand.
    auto it = root.find(name);
    if (it == root.end()) return true;
    if (!it->is_array()) return r.Fail(name, "must be a list");
    out.resize(it->size());
    // Entries are read in file order and the first bad one ends the list, leaving the rest
    // default-made. The place starts at the member's name with nothing before it, so this suits
    // lists directly under the root.
    for (std::size_t i = 0; i < it->size(); ++i)
        if (!read(Fields(r, (*it)[i], Indexed(name, i)), out[i])) return false;
    return true;
}

}  // namespace game::levelread
