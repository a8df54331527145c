#pragma once
#include <functional>
#include <optional>
#include <string>

namespace sdk {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

struct ConsentError {
    int code = 0;
    std::string message;
};

struct ConsentRequest {
    bool underAgeOfConsent = false;
};

// Answer of a consent step: no value means it went without an error.
using ConsentDone = std::function<void(const std::optional<ConsentError>&)>;

// The consent service hosted by the mobile-ads SDK. It writes its consent strings into the
// platform's default preferences, where the game reads them. Answers arrive through the bundle's
// callback queue.
class Consent {
  public:
    virtual ~Consent() = default;
    // Starts the hosting mobile-ads SDK; done when it reports completion.
    virtual void Initialize(std::function<void()> done) = 0;
    // Forgets the stored consent state, so the next update asks afresh.
    virtual void Reset() = 0;
    virtual void RequestInfoUpdate(const ConsentRequest& request, ConsentDone done) = 0;
    virtual bool IsFormAvailable() const = 0;
    // Loads the form and shows it when consent is required; done when the form step ends.
    virtual void LoadAndShowFormIfRequired(ConsentDone done) = 0;
    virtual ConsentStatus Status() const = 0;
    // Whether adverts may be requested now.
    virtual bool CanRequestAds() const = 0;
};

}  // namespace sdk
