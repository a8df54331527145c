#include "game/services/ads_manager.h"

#include "engine/core/object_ref.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/time/time.h"
#include "game/boot.h"
#include "game/core/long_lived_service.h"
#include "game/services/log_event_firebase.h"
#include "sdk/ads.h"

namespace game {

sdk::Ads* AdsManager::Sdk() {
    return HasGameServices() ? GameServices().ads.get() : nullptr;
}

void AdsManager::Awake() {
    if (!KeepFirstInstance(Instance, this)) return;
    engine::Application::targetFrameRate = 60;
    if (sdk::Ads* ads = Sdk()) {
        // The SDK's answers come through the frame's callback queue, possibly after this
        // service is gone.
        engine::ObjectRef<AdsManager> self = this;
        auto ended = [self] {
            if (AdsManager* live = self.Get()) live->OnRewardedEnded();
        };
        sdk::RewardedAdEvents events;
        events.onRewardReceived = ended;
        events.onClosed = ended;
        ads->SetRewardedEvents(std::move(events));
    }
}

void AdsManager::OnDestroy() {
    if (Instance == this) {
        if (sdk::Ads* ads = Sdk()) ads->SetRewardedEvents({});
    }
    ReleaseInstance(Instance, this);
}

void AdsManager::ShowInterstitialAd(std::function<void()> adsDone, std::function<void()> callBack,
                                    const std::string& name) {
    (void)adsDone;
    if (callBack) callBack();
    if (!engine::Runtime::Current().device().IsNetworkReachable() && LogEventFirebase::Instance)
        LogEventFirebase::Instance->LogInter(name, 4);
}

void AdsManager::ShowRewardedAd(std::function<void()> onCompleteShowAd,
                                std::function<void()> callbackFail,
                                std::function<void()> callbackShow) {
    m_OnCompleteShowAd = std::move(onCompleteShowAd);
    sdk::Ads* ads = Sdk();
    if (ads && ads->IsRewardedReady()) {
        ads->ShowRewarded();
        countReward = 0;
        isAdShowing = true;
        if (callbackShow) callbackShow();
        return;
    }
    if (callbackFail) callbackFail();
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
