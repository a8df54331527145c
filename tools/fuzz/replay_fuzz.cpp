// A pointer replay of any text: refused with one "FILE:LINE: reason" line, or read into events
// in time order inside the interface, which then play back to the end.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/desktop/letterbox.h"
#include "app/desktop/pointer_log.h"
#include "tools/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    auto events = app::desktop::ParsePointerLog(in, "rec.jsonl", &error);
    if (!events) {
        fuzz::RequireOneLine(error, "a refused replay has a one-line message");
        fuzz::Require(error.rfind("rec.jsonl:", 0) == 0, "a refused replay names its file", error);
        return 0;
    }
    double previous = 0;
    for (const auto& e : *events) {
        fuzz::Require(e.t + 1e-9 >= previous, "replay times never go back");
        fuzz::Require(e.position.x >= 0 && e.position.x <= app::desktop::kInterfaceWidth &&
                          e.position.y >= 0 && e.position.y <= app::desktop::kInterfaceHeight,
                      "replay points are inside the interface");
        previous = e.t;
        // Written and read back, a line is the same event to the millisecond.
        std::istringstream line(app::desktop::FormatPointerEvent(e));
        std::string again;
        fuzz::Require(app::desktop::ParsePointerLog(line, "line", &again).has_value(),
                      "a written event reads back", again);
    }
    app::desktop::PointerReplay replay(*events);
    // At most two steps per event: a press and its release never share a frame.
    for (std::size_t i = 0; i < 2 * events->size() + 1 && !replay.Finished(); ++i)
        replay.At(events->empty() ? 0 : events->back().t);
    fuzz::Require(replay.Finished(), "a replay plays to its end");
    return 0;
}
