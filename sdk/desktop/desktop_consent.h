#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/object.h"
#include "engine/core/object_ref.h"
#include "engine/math/vec.h"
#include "sdk/callback_queue.h"
#include "sdk/consent.h"

namespace engine {
class Settings;
}

namespace sdk::desktop {

// What the desktop consent service does when asked (the --consent flag).
enum class ConsentMode {
    Ask,      // the user is in the consent region and answers a form on screen
    Outside,  // the device stands outside the region: no form, no consent strings
    Accept,   // in the region, answered at once as "Consent"
    Decline,  // in the region, answered at once as "Do not consent"
};

struct DesktopConsentOptions {
    ConsentMode mode = ConsentMode::Outside;
    // The platform's preferences, where the answer is written as a consent service writes it.
    engine::Settings* nativePrefs = nullptr;
    // How long the form takes to "load" before it shows.
    int formLoadFrames = 20;
};

// Keys and values the desktop service writes into the platform's preferences. The additional
// consent string lists the consented providers between its first two '~': "2~~dv…" says none.
inline constexpr const char* kGdprAppliesKey = "IABTCF_gdprApplies";
inline constexpr const char* kAddtlConsentKey = "IABTCF_AddtlConsent";
inline constexpr const char* kConsentedProviders = "2~89.2072.70~dv.1205.2253";
inline constexpr const char* kNoProviders = "2~~dv.89.2072.70.1205.2253";

// A stand-in consent service with no network. An information update answers by the mode (an
// error while offline); the form step shows the form, answers it at once, or has nothing to
// show. An answer is written into the platform's preferences before the form step ends.
class DesktopConsent final : public Consent {
  public:
    DesktopConsent(DesktopConsentOptions options, std::function<bool()> networkReachable,
                   std::shared_ptr<CallbackQueue> queue);
    ~DesktopConsent() override;

    void Initialize(std::function<void()> done) override;
    void Reset() override;
    void RequestInfoUpdate(const ConsentRequest& request, ConsentDone done) override;
    bool IsFormAvailable() const override { return options_.mode != ConsentMode::Outside; }
    void LoadAndShowFormIfRequired(ConsentDone done) override;
    ConsentStatus Status() const override { return status_; }
    bool CanRequestAds() const override {
        return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained;
    }

    bool IsFormShowing() const { return form_.Get() != nullptr; }
    // Where the form's button sits on screen, while the form shows.
    std::optional<engine::Vec2> FormButtonOnScreen(bool consent) const;

  private:
    void Answer(bool consented);

    DesktopConsentOptions options_;
    std::function<bool()> networkReachable_;
    std::shared_ptr<CallbackQueue> queue_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    engine::ObjectRef<engine::GameObject> form_;
};

}  // namespace sdk::desktop
