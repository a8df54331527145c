// The mediation SDK: its start once consent allows, the one rewarded advert kept loaded, the
// advert's events and the revenue report of every advert shown.
#include "engine/core/log.h"
#include "engine/core/object_ref.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "game/boot.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_send.h"
#include "sdk/ads.h"
#include "sdk/services.h"

namespace game {

namespace {

// How the attribution service names the mediation SDK in use, and how the analytics event does.
constexpr const char* kMediationNetwork = "ironsource";
constexpr const char* kAdPlatform = "IronSource";
constexpr const char* kCurrency = "USD";

sdk::Param TextParam(std::string name, std::string value) {
    return sdk::Param{std::move(name), sdk::ParamValue{std::move(value)}};
}

}  // namespace

void AdsManager::SubscribeRewardedEvents() {
    sdk::Ads* ads = Sdk();
    if (!ads) return;
    // The SDK's answers come through the frame's callback queue, possibly after this service is
    // gone. Subscribed from the start: the SDK reports nothing before it has been started.
    engine::ObjectRef<AdsManager> self = this;
    auto to = [self](void (AdsManager::*handler)()) {
        return [self, handler] {
            if (AdsManager* live = self.Get()) (live->*handler)();
        };
    };
    sdk::RewardedAdEvents events;
    events.onLoadFailed = [self](const sdk::AdError& e) {
        if (AdsManager* live = self.Get()) live->RewardedLoadFailed(e);
    };
    events.onDisplayFailed = [self](const sdk::AdError& e) {
        if (AdsManager* live = self.Get()) live->RewardedDisplayFailed(e);
    };
    events.onRewardReceived = to(&AdsManager::RewardedReceived);
    events.onClosed = to(&AdsManager::RewardedClosed);
    events.onRevenuePaid = [self](const sdk::AdImpression& impression) {
        if (AdsManager* live = self.Get()) live->RevenuePaid(impression);
    };
    ads->SetRewardedEvents(std::move(events));
}

void AdsManager::InitAdService() {
    sdk::Ads* ads = Sdk();
    if (!ads || adServiceStarted_) return;
    adServiceStarted_ = true;
    const sdk::AdsDeployment& deployment = GameServices().adsDeployment;
    engine::ObjectRef<AdsManager> self = this;
    ads->Init({deployment.sdkKey, deployment.testDeviceIds}, [self] {
        if (AdsManager* live = self.Get()) live->AdServiceInitialised();
    });
}

void AdsManager::AdServiceInitialised() {
    LoadRewarded();
    // The advertising identifier is personal data: the log says only whether there is one.
    const bool hasId = !engine::Runtime::Current().device().AdvertisingId().empty();
    engine::Log(hasId ? "ADS: started; the device has an advertising identifier"
                      : "ADS: started; the device gives no advertising identifier");
}

void AdsManager::LoadRewarded() {
    if (sdk::Ads* ads = Sdk()) ads->LoadRewarded(reward);
}

void AdsManager::RewardedLoadFailed(const sdk::AdError& error) {
    if (++countReward <= kLoadRetries) {
        LoadRewarded();
        return;
    }
    countReward = 0;
    engine::Log("ADS: rewarded advert failed to load " + std::to_string(kLoadRetries + 1) +
                " times in a row (error " + std::to_string(error.code) +
                "); none is loaded until an advert has been shown");
}

void AdsManager::RewardedDisplayFailed(const sdk::AdError& error) {
    (void)error;
    LoadRewarded();
}

void AdsManager::RewardedReceived() {
    OnRewardedEnded();
}

void AdsManager::RewardedClosed() {
    LoadRewarded();
    engine::Log("ADS: Reward Done");
    OnRewardedEnded();
}

void AdsManager::RevenuePaid(const sdk::AdImpression& impression) {
    if (HasGameServices()) {
        if (sdk::Attribution* attribution = GameServices().attribution.get()) {
            attribution->ReportAdRevenue({kMediationNetwork,
                                          impression.revenue,
                                          kCurrency,
                                          {{"ad_source", impression.networkName},
                                           {"ad_format", impression.adFormat},
                                           {"ad_unit_name", impression.adUnitId}}});
        }
    }
    SendAnalyticsEvent("ad_impression", {TextParam("ad_platform", kAdPlatform),
                                         TextParam("ad_source", impression.networkName),
                                         TextParam("ad_unit_name", impression.adUnitId),
                                         TextParam("ad_format", impression.adFormat),
                                         {"value", sdk::ParamValue{impression.revenue}},
                                         TextParam("currency", kCurrency)});
}

void AdsManager::OnRewardedEnded() {
    isAdShowing = false;
    // The reward and the close of one advert each end it; the completion runs for the first.
    if (completionDue_ || !m_OnCompleteShowAd) return;
    completionDue_ = true;
    StartRoutine(CompleteAtEndOfFrame());
}

engine::Routine AdsManager::CompleteAtEndOfFrame() {
    co_await engine::EndOfFrame();
    completionDue_ = false;
    std::function<void()> done = std::move(m_OnCompleteShowAd);
    m_OnCompleteShowAd = nullptr;
    if (done) done();
}

}  // namespace game
