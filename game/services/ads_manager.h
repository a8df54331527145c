#pragma once
#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/routine/routine.h"

namespace sdk {
class Ads;
}

namespace game {

// The advert service, kept across scenes. The game shows no interstitial breaks: a request for
// one goes on with its continuation at once. Rewarded adverts come from the mediation SDK of
// the game's services.
class AdsManager : public engine::Behaviour {
  public:
    static inline AdsManager* Instance = nullptr;

    // True from the show of a rewarded advert until it grants its reward or closes.
    bool isAdShowing = false;
    // Consecutive load failures of the rewarded advert.
    int countReward = 0;

    void Awake() override;
    void OnDestroy() override;

    // Calls `callBack` at once and never `adsDone`; then, when the device has no network, logs
    // the missed break under `name`.
    void ShowInterstitialAd(std::function<void()> adsDone, std::function<void()> callBack,
                            const std::string& name);

    // Shows the loaded rewarded advert and calls `callbackShow` at once; with none ready calls
    // `callbackFail` at once. `onCompleteShowAd` replaces any pending completion and runs once,
    // at the end of the frame in which the shown advert granted its reward or closed.
    void ShowRewardedAd(std::function<void()> onCompleteShowAd, std::function<void()> callbackFail,
                        std::function<void()> callbackShow);

    static void ResetStatics() { Instance = nullptr; }

  private:
    static sdk::Ads* Sdk();
    void OnRewardedEnded();
    engine::Routine CompleteAtEndOfFrame();

    std::function<void()> m_OnCompleteShowAd;
    bool completionDue_ = false;
};

}  // namespace game
