// Advertising consent: the consent step at start, the consent flow (also rerun from the
// re-consent popup) and the consent check against the string the consent service stored.
#include "engine/core/log.h"
#include "engine/core/object_ref.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/settings/settings.h"
#include "engine/time/time.h"
#include "game/core/player_pref_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/remote_config_manager.h"
#include "sdk/consent.h"

namespace game {

namespace {

constexpr const char* kAbsent = "NO";

engine::Settings& Store() {
    return engine::Runtime::Current().settings();
}

}  // namespace

void AdsManager::Start() {
    if (Instance != this) return;  // a copy on its way out
    sdk::Consent* consent = ConsentService();
    if (!consent) {
        engine::Log("CONSENT: no consent service, consent stays as it was");
        if (Store().GetInt(PlayerPrefManager::CMPConsent) == 1) InitAdService();
        return;
    }
    engine::ObjectRef<AdsManager> self = this;
    consent->Initialize([self] {
        if (AdsManager* live = self.Get()) live->ConsentStep();
    });
}

void AdsManager::ConsentStep() {
    switch (Store().GetInt(PlayerPrefManager::CMPConsent)) {
        case 0:
            ConsentFlow();
            break;
        case 1:
            InitAdService();
            break;
        default:
            // Declined: no advert this run, unless the user answers again.
            break;
    }
}

void AdsManager::ConsentFlow() {
    sdk::Consent* consent = ConsentService();
    if (!consent || consentFlowRunning_) return;
    consentFlowRunning_ = true;
    consent->Reset();
    engine::ObjectRef<AdsManager> self = this;
    consent->RequestInfoUpdate({.underAgeOfConsent = false},
                               [self](const std::optional<sdk::ConsentError>& error) {
                                   if (AdsManager* live = self.Get()) live->InfoUpdated(error);
                               });
}

void AdsManager::InfoUpdated(const std::optional<sdk::ConsentError>& error) {
    sdk::Consent* consent = ConsentService();
    if (error || !consent) {
        consentFlowRunning_ = false;
        InitAdService();
        engine::Log("CONSENT: information update failed (" +
                    (error ? std::to_string(error->code) + " " + error->message
                           : std::string("no service")) +
                    ")");
        return;
    }
    // The whole game stands still while the form may be up.
    engine::Time::timeScale = 0;
    engine::ObjectRef<AdsManager> self = this;
    consent->LoadAndShowFormIfRequired([self](const std::optional<sdk::ConsentError>& formError) {
        if (AdsManager* live = self.Get()) {
            live->FormStepEnded(formError);
        } else {
            engine::Time::timeScale = 1;
        }
    });
}

void AdsManager::FormStepEnded(const std::optional<sdk::ConsentError>& error) {
    consentFlowRunning_ = false;
    sdk::Consent* consent = ConsentService();
    if (error) {
        InitAdService();
        engine::Log("CONSENT: Not EU (form: " + std::to_string(error->code) + " " + error->message +
                    ")");
    } else if (consent && consent->CanRequestAds()) {
        if (ConsentCheck()) {
            InitAdService();
            Store().SetInt(PlayerPrefManager::CMPConsent, 1);
        } else {
            Store().SetInt(PlayerPrefManager::CMPConsent, 2);
        }
    }
    // With no error and adverts not allowed yet, nothing is stored: the flow runs next start.
    engine::Time::timeScale = 1;
}

bool AdsManager::ConsentCheck() {
    engine::Runtime& runtime = engine::Runtime::Current();
    if (runtime.device().Platform() != kPlatformWithConsent) return false;
    const std::string text = runtime.nativePrefs().GetString(kAddtlConsentKey, kAbsent);
    if (text == kAbsent) {
        RemoteConfigManager::Log("consent_outside");
        return true;
    }
    if (text.size() < 3) {
        // Not what a consent service writes: no consent is read into it.
        engine::Log("CONSENT: stored consent string is malformed, read as not consenting");
        return false;
    }
    // Between "2~" and the next '~' stand the consented providers; none when they meet.
    if (text[1] != text[2]) {
        RemoteConfigManager::Log("consent_click");
        return true;
    }
    RemoteConfigManager::Log("consent_dont_click");
    return false;
}

}  // namespace game
