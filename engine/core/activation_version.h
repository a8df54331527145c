#pragma once
#include <cstdint>

namespace engine {

// A count of the changes to any object's activeInHierarchy. While it stands still, an object seen
// inactive is still inactive, so the physics step need not look at its boxes again.
class ActivationVersion {
  public:
    static std::uint64_t Current() { return value_; }
    static void Bump() { ++value_; }

  private:
    static inline std::uint64_t value_ = 1;
};

}  // namespace engine
