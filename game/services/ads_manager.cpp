#include "game/services/ads_manager.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/time/time.h"
#include "game/services/log_event_firebase.h"
#include "game/core/long_lived_service.h"

namespace game {

void AdsManager::Awake() {
    if (!KeepFirstInstance(Instance, this)) return;
    engine::Application::targetFrameRate = 60;
}

void AdsManager::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void AdsManager::ShowInterstitialAd(std::function<void()> adsDone, std::function<void()> callBack,
                                    const std::string& name) {
    (void)adsDone;
    if (callBack) callBack();
    if (!engine::Runtime::Current().device().IsNetworkReachable() && LogEventFirebase::Instance)
        LogEventFirebase::Instance->LogInter(name, 4);
}

}  // namespace game
