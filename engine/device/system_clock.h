#pragma once
#include "engine/device/clock.h"

namespace engine {

// The machine's wall clock in its local time zone.
class SystemClock : public Clock {
  public:
    LocalDateTime Now() const override;
};

}  // namespace engine
