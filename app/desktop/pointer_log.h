#pragma once
// Recorded pointer input: one JSON object a line, {"t":1.25,"down":true,"x":540,"y":1200}.
// t is seconds since the run's first frame, x and y are 1080 × 1920 interface pixels with the
// origin at the TOP left (as a screen editor shows them); down is whether the pointer is held.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/pointer.h"

namespace app::desktop {

struct PointerEvent {
    double t = 0;
    bool down = false;
    engine::Vec2 position;  // interface pixels, origin top-left
    bool operator==(const PointerEvent&) const = default;
};

// One line of the file, without its newline.
std::string FormatPointerEvent(const PointerEvent& e);

// Every event of a log. Blank lines are skipped. On a bad line: nullopt and *error names the
// source and the line ("rec.jsonl:3: x must be a number from 0 to 1080").
std::optional<std::vector<PointerEvent>> ParsePointerLog(std::istream& in,
                                                         const std::string& sourceName,
                                                         std::string* error);
// The same for a file; an unreadable or refused file (not a regular file, too large) is named too.
std::optional<std::vector<PointerEvent>> LoadPointerLog(const std::string& path,
                                                        std::string* error);

// Writes the pointer as the frames see it: a line when it goes down or up, and for each move
// while held.
class PointerRecorder {
  public:
    explicit PointerRecorder(std::ostream& out) : out_(out) {}
    // `screen` is the runtime's pointer (interface pixels, origin bottom-left).
    void Record(double t, const engine::PointerState& screen);

  private:
    std::ostream& out_;
    std::optional<engine::PointerState> last_;
};

// Plays a log back frame by frame.
class PointerReplay {
  public:
    explicit PointerReplay(std::vector<PointerEvent> events) : events_(std::move(events)) {}
    // The pointer for the frame at time t (runtime screen pixels, origin bottom-left): every
    // event up to t applied. A press and its release never land in the same frame: the second
    // waits for the next one, so no tap is lost to a coarse frame.
    engine::PointerState At(double t);
    bool Finished() const { return next_ >= events_.size(); }

  private:
    std::vector<PointerEvent> events_;
    std::size_t next_ = 0;
    engine::PointerState state_;
};

}  // namespace app::desktop
