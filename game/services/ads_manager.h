#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace sdk {
class Ads;
class Consent;
struct AdError;
struct AdImpression;
struct ConsentError;
}  // namespace sdk

namespace game {

// The advert service, kept across scenes. At start it settles advertising consent through the
// consent service, then starts the mediation SDK, keeps one rewarded advert loaded, shows it on
// request and reports the revenue of every advert shown. The game shows no interstitial breaks:
// a request for one goes on with its continuation at once.
//
// Sections: ads_manager.cpp (life cycle, requests), ads_consent.cpp (consent step, flow and
// check), ads_rewarded.cpp (SDK start, loading, the advert's events, revenue).
class AdsManager : public engine::Behaviour {
  public:
    static inline AdsManager* Instance = nullptr;

    // Load failures in a row that are retried at once; one more ends loading until a show.
    static constexpr int kLoadRetries = 3;
    static constexpr const char* kPlatformWithConsent = "Android";
    static constexpr const char* kAddtlConsentKey = "IABTCF_AddtlConsent";

    // The rewarded ad unit: the deployment's setting, never logged.
    std::string reward;
    // True from the show of a rewarded advert until it grants its reward or closes.
    bool isAdShowing = false;
    // Consecutive load failures of the rewarded advert.
    int countReward = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Call `callBack` at once and never `adsDone`; then, when the device has no network, log
    // the missed break under `name`.
    void ShowInterstitialAd(std::function<void()> adsDone, std::function<void()> callBack,
                            const std::string& name);
    void ShowInterstitialAdMenu(std::function<void()> adsDone, std::function<void()> callBack,
                                const std::string& name);
    // Calls `callBack` at once.
    void ShowInterstitialAuto(std::function<void()> adsDone, std::function<void()> callBack);
    bool IsLoaded() const { return false; }
    bool IsLoadedMenu() const { return false; }

    // A user who declined consent is first offered the consent form again, through PopupCMP, as
    // many times as "CMPConsentReward" allows; such a request calls nothing back. Otherwise shows
    // the loaded rewarded advert and calls `callbackShow` at once, or with none ready calls
    // `callbackFail` at once. `onCompleteShowAd` replaces any pending completion and runs once,
    // at the end of the frame in which the shown advert granted its reward or closed.
    void ShowRewardedAd(std::function<void()> onCompleteShowAd, std::function<void()> callbackFail,
                        std::function<void()> callbackShow);

    // Runs the consent flow again (the re-consent popup's button).
    void ResetCMP_Admob();

    // Whether the mediation SDK has been started this run.
    bool adServiceStarted() const { return adServiceStarted_; }

    static void ResetStatics() { Instance = nullptr; }

  private:
    static sdk::Ads* Sdk();
    static sdk::Consent* ConsentService();

    // ads_consent.cpp
    void ConsentStep();
    void ConsentFlow();
    void InfoUpdated(const std::optional<sdk::ConsentError>& error);
    void FormStepEnded(const std::optional<sdk::ConsentError>& error);
    bool ConsentCheck();

    // ads_rewarded.cpp
    void SubscribeRewardedEvents();
    void InitAdService();
    void AdServiceInitialised();
    void LoadRewarded();
    void RewardedLoadFailed(const sdk::AdError& error);
    void RewardedDisplayFailed(const sdk::AdError& error);
    void RewardedReceived();
    void RewardedClosed();
    void RevenuePaid(const sdk::AdImpression& impression);
    void OnRewardedEnded();
    engine::Routine CompleteAtEndOfFrame();

    std::function<void()> m_OnCompleteShowAd;
    bool completionDue_ = false;
    bool adServiceStarted_ = false;
    bool consentFlowRunning_ = false;
};

}  // namespace game
