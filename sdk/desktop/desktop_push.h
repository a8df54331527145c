#pragma once
#include "sdk/push.h"

namespace sdk::desktop {

// The desktop receives no push messages: subscribing succeeds and nothing ever arrives.
class DesktopPush final : public Push {
  public:
    void Subscribe(std::function<void(const std::string& token)> onToken,
                   std::function<void(const PushMessage&)> onMessage) override {}
};

}  // namespace sdk::desktop
