/*
 * Holds the handlers the game subscribes with and lets a test send them tokens and messages
 * through the shared callback queue.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "sdk/callback_queue.h"
#include "sdk/push.h"

namespace testsupport {

// Records subscriptions; a test can make a token or a message arrive at a later Pump.
class FakePush final : public sdk::Push {
  public:
    explicit FakePush(std::shared_ptr<sdk::CallbackQueue> queue) : queue_(std::move(queue)) {}
    ~FakePush() override { queue_->Drop(this); }

    int subscriptions = 0;

    // A new subscription replaces both handlers.
    void Subscribe(std::function<void(const std::string& token)> onToken,
                   std::function<void(const sdk::PushMessage&)> onMessage) override {
        ++subscriptions;
        onToken_ = std::move(onToken);
        onMessage_ = std::move(onMessage);
    }
    // The handler is looked up on delivery, so subscribing after this call but before the Pump
    // still receives the token. With no subscriber by then, the token is lost.
    void DeliverToken(std::string token, int frames = 1) {
        queue_->Post(
            this,
            [this, token = std::move(token)] {
                if (onToken_) onToken_(token);
            },
            frames);
    }
    // Follows the same rule as DeliverToken, using the message handler.
    void DeliverMessage(sdk::PushMessage message, int frames = 1) {
        queue_->Post(
            this,
            [this, message = std::move(message)] {
                if (onMessage_) onMessage_(message);
            },
            frames);
    }

  private:
    std::shared_ptr<sdk::CallbackQueue> queue_;
    std::function<void(const std::string&)> onToken_;
    std::function<void(const sdk::PushMessage&)> onMessage_;
};

}  // namespace testsupport
