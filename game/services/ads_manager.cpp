/*
 * Holds the advert service's life cycle and the requests that game code makes. Awake claims the
 * single instance and subscribes to the advert events. Interstitial requests go straight on to
 * their continuation, while ShowRewardedAd chooses between the consent popup, the advert and the
 * failure callback. A completion is only stored here; it runs later, once the advert's events
 * report its end.
 */
#include "game/services/ads_manager.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/settings/settings.h"
#include "engine/time/time.h"
#include "game/boot.h"
#include "game/core/long_lived_service.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_manager.h"
#include "game/services/log_event_firebase.h"
#include "sdk/ads.h"
#include "sdk/services.h"

namespace game {

sdk::Ads* AdsManager::Sdk() {
    return HasGameServices() ? GameServices().ads.get() : nullptr;
}

sdk::Consent* AdsManager::ConsentService() {
    return HasGameServices() ? GameServices().consent.get() : nullptr;
}

void AdsManager::Awake() {
    // A second copy stops here, so it does not replace the first instance's event handlers.
    if (!KeepFirstInstance(Instance, this)) return;
    engine::Application::targetFrameRate = 60;
    if (HasGameServices()) reward = GameServices().adsDeployment.rewardedUnitId;
    SubscribeRewardedEvents();
}

void AdsManager::OnDestroy() {
    // Only the live instance clears the handlers; a copy being destroyed must not cut off the one
    // that stays.
    if (Instance == this) {
        if (sdk::Ads* ads = Sdk()) ads->SetRewardedEvents({});
    }
    ReleaseInstance(Instance, this);
}

namespace {

// LogInter sends only for the names "event_inter_win" and "event_inter_lose", so a break under
// another name leaves no event even when offline.
void CallAndLogMissedBreak(const std::function<void()>& callBack, const std::string& name) {
    if (callBack) callBack();
    if (!engine::Runtime::Current().device().IsNetworkReachable() && LogEventFirebase::Instance)
        LogEventFirebase::Instance->LogInter(name, 4);
}

}  // namespace

void AdsManager::ShowInterstitialAd(std::function<void()> adsDone, std::function<void()> callBack,
                                    const std::string& name) {
    (void)adsDone;
    CallAndLogMissedBreak(callBack, name);
}

void AdsManager::ShowInterstitialAdMenu(std::function<void()> adsDone,
                                        std::function<void()> callBack, const std::string& name) {
    (void)adsDone;
    CallAndLogMissedBreak(callBack, name);
}

void AdsManager::ShowInterstitialAuto(std::function<void()> adsDone,
                                      std::function<void()> callBack) {
    (void)adsDone;
    if (callBack) callBack();
}

void AdsManager::ShowRewardedAd(std::function<void()> onCompleteShowAd,
                                std::function<void()> callbackFail,
                                std::function<void()> callbackShow) {
    engine::Settings& store = engine::Runtime::Current().settings();
    const int shownPopups = store.GetInt(PlayerPrefManager::CMPPopupCount);
    // With a limit of 2, a user who declined gets the popup for two requests; at the third, 2 < 2
    // fails and the advert is tried. A popup that does not open also falls through to the advert.
    if (shownPopups < store.GetInt(PlayerPrefManager::CMPConsentReward) &&
        store.GetInt(PlayerPrefManager::CMPConsent) == 2) {
        // Offered the consent form again instead; only a popup that opened is counted.
        PopupManager* popups = PopupManager::Instance;
        if (popups && popups->SpawnPopupResult(PopupType::PopupCMP)) {
            store.SetInt(PlayerPrefManager::CMPPopupCount, shownPopups + 1);
            return;
        }
    }
    // Stored before the show, so the completion is in place when the advert's end is reported.
    m_OnCompleteShowAd = std::move(onCompleteShowAd);
    sdk::Ads* ads = Sdk();
    if (ads && ads->IsRewardedReady()) {
        ads->ShowRewarded();
        // Each show restores the full run of load retries.
        countReward = 0;
        isAdShowing = true;
        if (callbackShow) callbackShow();
        return;
    }
    if (callbackFail) callbackFail();
}

// Does nothing while a consent flow is already running, since ConsentFlow checks for that.
void AdsManager::ResetCMP_Admob() {
    ConsentFlow();
}

}  // namespace game
