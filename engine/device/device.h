#pragma once
#include <string>
#include <utility>

#include "engine/settings/settings.h"

namespace engine {

// What the game asks of the device besides the clock; set by the front end, the command line
// or a test.
class Device {
  public:
    bool IsNetworkReachable() const { return networkReachable; }
    void SetNetworkReachable(bool reachable) { networkReachable = reachable; }
    const std::string& Platform() const { return platform; }
    void SetPlatform(std::string name) { platform = std::move(name); }
    const std::string& AdvertisingId() const { return advertisingId; }
    void SetAdvertisingId(std::string id) { advertisingId = std::move(id); }

  private:
    bool networkReachable = true;
    std::string platform = "Desktop";
    std::string advertisingId;
};

inline constexpr const char* kAdvertisingIdKey = "DeviceAdvertisingId";

// A random (version 4) UUID in its 36-character lower-case text form.
std::string MakeUuidV4();
// The id stored under kAdvertisingIdKey; when there is none, a new random one is made and
// stored first, so the device keeps one id across runs.
std::string StoredAdvertisingId(Settings& settings);

}  // namespace engine
