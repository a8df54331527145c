#pragma once
#include <csignal>
#include <cstdint>
#include <functional>

#include "engine/core/runtime.h"
#include "engine/device/manual_clock.h"
#include "sdk/services.h"

namespace app {

class Autoplay;

inline constexpr double kHeadlessStep = 1.0 / 60;

// Frames of kHeadlessStep that make up `seconds` of game time (a partial frame counts whole);
// 0 for no time or NaN, the int64 maximum for more than that holds.
std::int64_t FramesFor(double seconds);

// Steps the game at a fixed 1/60 s, as fast as the machine goes, delivering the services'
// callbacks once a frame. Stops after `runSeconds` of game time (never when it is below 0) or
// once *stop becomes non-zero. A given `clock` moves by each frame's unscaled time, after the
// frame, so the first frame reads its start. A given `autoplay` drives the pointer; a given
// `finished`, asked after every frame, ends the run when it says so. Returns the frames run.
std::int64_t RunHeadless(engine::Runtime& runtime, sdk::Services& services, double runSeconds,
                         const volatile std::sig_atomic_t* stop = nullptr,
                         engine::ManualClock* clock = nullptr, Autoplay* autoplay = nullptr,
                         const std::function<bool()>& finished = {});

}  // namespace app
