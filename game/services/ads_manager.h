#pragma once
#include <functional>
#include <string>

#include "engine/core/behaviour.h"

namespace game {

// The advert service, kept across scenes. The game shows no interstitial breaks: a request for
// one goes on with its continuation at once.
class AdsManager : public engine::Behaviour {
  public:
    static inline AdsManager* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Calls `callBack` at once and never `adsDone`; then, when the device has no network, logs
    // the missed break under `name`.
    void ShowInterstitialAd(std::function<void()> adsDone, std::function<void()> callBack,
                            const std::string& name);

    static void ResetStatics() { Instance = nullptr; }
};

}  // namespace game
