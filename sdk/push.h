#pragma once
#include <functional>
#include <map>
#include <string>

namespace sdk {

struct PushMessage {
    std::string from;
    std::map<std::string, std::string> data;
};

// The push-message service. The game subscribes at start and uses nothing it receives.
class Push {
  public:
    virtual ~Push() = default;
    virtual void Subscribe(std::function<void(const std::string& token)> onToken,
                           std::function<void(const PushMessage&)> onMessage) = 0;
};

}  // namespace sdk
