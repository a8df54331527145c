#pragma once
#include <cstdint>

#include "engine/device/clock.h"

namespace engine {

// A clock that moves only when told to: for tests and a start time given on the command line.
class ManualClock : public Clock {
  public:
    explicit ManualClock(const LocalDateTime& start = {}) { Set(start); }

    LocalDateTime Now() const override { return LocalDateTime::FromSeconds(wholeSeconds); }
    // Back to a whole-second reading.
    void Set(const LocalDateTime& time);
    // Moves by any amount, backwards too; fractions add up across calls (sixty steps of 1/60 s
    // make one second).
    void Advance(double seconds);

  private:
    std::int64_t wholeSeconds = 0;
    double fraction = 0.0;  // in [0, 1)
};

}  // namespace engine
