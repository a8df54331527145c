/*
 * Writes pointer states as JSON lines, reads them back with checks, and replays them. Recorded
 * lines come from FormatPointerEvent; LoadPointerLog hands a file's text to ParsePointerLog, and
 * the events it yields can feed PointerReplay. Positions in lines and events have a top-left
 * origin, so the recorder and the replay each flip y. Parsing refuses times that run backwards,
 * which lets the replay move forward with a single index.
 */
#include "app/desktop/pointer_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/desktop/letterbox.h"
#include "engine/core/log.h"
#include "engine/core/outside_text.h"

namespace app::desktop {

namespace {

// Frames are 1/60 s; times are written to the millisecond, so a replay reads them back within
// this of the frame that wrote them.
constexpr double kTimeSlack = 1e-3;

// Prints three decimals and trims the zeros: 1.250 becomes "1.25" and 540.000 becomes "540", the
// point stopping the trim before the whole part. A tiny negative such as -0.0001 would leave "-0",
// hence the last test.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// A finite number within [0, max]; the reason it is not otherwise.
std::optional<std::string> CheckNumber(const nlohmann::json& line, const char* key, double max,
                                       double* value) {
    auto it = line.find(key);
    // The type test has to come before the get calls, which convert a value already known to be a
    // number.
    if (it == line.end() || !it->is_number() || !std::isfinite(it->get<double>()) ||
        it->get<double>() < 0 || it->get<double>() > max) {
        return std::string(key) + " must be a number from 0 to " + Number(max);
    }
    *value = it->get<double>();
    return std::nullopt;
}

// Returns the reason for refusing the line, or nullopt on success; *e is written only once every
// check has passed.
std::optional<std::string> ParseLine(const std::string& text, double previousT, PointerEvent* e) {
    if (auto deep = engine::JsonNestingFault(text)) return *deep;
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    if (line.is_discarded() || !line.is_object()) return "not a JSON object";
    double t = 0, x = 0, y = 0;
    if (auto bad = CheckNumber(line, "t", 1e9, &t)) return bad;
    // Equal times pass, so several events may share one moment.
    if (t + 1e-9 < previousT)
        return "t goes back in time (" + Number(t) + " after " + Number(previousT) + ")";
    auto down = line.find("down");
    if (down == line.end() || !down->is_boolean()) return "down must be true or false";
    if (auto bad = CheckNumber(line, "x", kInterfaceWidth, &x)) return bad;
    if (auto bad = CheckNumber(line, "y", kInterfaceHeight, &y)) return bad;
    *e = {t, down->get<bool>(), {float(x), float(y)}};
    return std::nullopt;
}

}  // namespace

std::string FormatPointerEvent(const PointerEvent& e) {
    return "{\"t\":" + Number(e.t) + ",\"down\":" + (e.down ? "true" : "false") +
           ",\"x\":" + Number(e.position.x) + ",\"y\":" + Number(e.position.y) + "}";
}

std::optional<std::vector<PointerEvent>> ParsePointerLog(std::istream& in,
                                                         const std::string& sourceName,
                                                         std::string* error) {
    std::vector<PointerEvent> events;
    std::string text;
    // Blank lines are counted too, so the number in an error matches the line in the file.
    for (int number = 1; std::getline(in, text); ++number) {
        // getline leaves the carriage return of a CRLF line ending in place.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.find_first_not_of(" \t") == std::string::npos) continue;
        PointerEvent e;
        if (auto bad = ParseLine(text, events.empty() ? 0 : events.back().t, &e)) {
            if (error)
                *error = engine::LogEscape(sourceName) + ":" + std::to_string(number) + ": " + *bad;
            return std::nullopt;
        }
        events.push_back(e);
    }
    return events;
}

std::optional<std::vector<PointerEvent>> LoadPointerLog(const std::string& path,
                                                        std::string* error) {
    std::string why;
    auto text = engine::ReadOutsideFile(path, &why);
    if (!text) {
        if (error) *error = "replay file " + engine::LogEscape(path) + ": " + why;
        return std::nullopt;
    }
    std::istringstream lines(std::move(*text));
    return ParsePointerLog(lines, path, error);
}

void PointerRecorder::Record(double t, const engine::PointerState& screen) {
    bool changed = !last_ || last_->held != screen.held ||
                   (screen.held && !(last_->position == screen.position));
    // A move with nothing held is not input the game reads.
    if (!last_ && !screen.held) changed = false;
    // Updated even when no line is written, so the next call compares with the frame just before
    // it.
    last_ = screen;
    if (!changed) return;
    // ParseLine refuses positions outside the interface, so they are brought inside before being
    // written.
    engine::Vec2 clamped{std::clamp(screen.position.x, 0.0f, float(kInterfaceWidth)),
                         std::clamp(screen.position.y, 0.0f, float(kInterfaceHeight))};
    out_ << FormatPointerEvent({t, screen.held, ScreenToTopLeft(clamped)}) << '\n';
    // Flushed line by line, so what is recorded does not wait in the stream's buffer for the run
    // to end.
    out_.flush();
}

engine::PointerState PointerReplay::At(double t) {
    // A frame at 1/60 s is written as 0.017, slightly later than its real 0.016667. Without the
    // slack, the replay would apply that event one frame late.
    while (next_ < events_.size() && events_[next_].t <= t + kTimeSlack) {
        const PointerEvent& e = events_[next_];
        // Moves that are due together collapse into the last of them, while a change of down ends
        // the loop and leaves later events for the next call.
        bool transition = e.down != state_.held;
        state_ = {e.down, TopLeftToScreen(e.position)};
        ++next_;
        if (transition) break;
    }
    return state_;
}

}  // namespace app::desktop
