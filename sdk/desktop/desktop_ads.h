#pragma once
#include <functional>
#include <memory>
#include <string>

#include "sdk/ads.h"
#include "sdk/callback_queue.h"

namespace sdk::desktop {

struct DesktopAdsOptions {
    // False: every load fails with "no fill".
    bool fill = true;
    int loadFrames = 30;
    // How long a demo advert stays on screen before it grants its reward and closes.
    int showFrames = 5 * 60;
    double revenue = 0.0001;
};

// A stand-in mediation SDK with no network: a load "fills" with a demo advert a few frames later
// unless the device is offline; a shown advert lasts showFrames, pays its revenue when it is
// displayed and grants its reward when it closes. The front end draws it from IsShowing() and
// FramesLeft().
class DesktopAds final : public Ads {
  public:
    static constexpr const char* kNetworkName = "DesktopDemo";
    static constexpr const char* kFormat = "REWARDED";

    DesktopAds(DesktopAdsOptions options, std::function<bool()> networkReachable,
               std::shared_ptr<CallbackQueue> queue);
    ~DesktopAds() override;

    void Init(const AdsConfig& config, std::function<void()> onInitialized) override;
    void SetRewardedEvents(RewardedAdEvents events) override { events_ = std::move(events); }
    void LoadRewarded(const std::string& adUnitId) override;
    bool IsRewardedReady() const override { return initialized_ && loaded_; }
    void ShowRewarded() override;

    bool IsShowing() const { return showing_; }
    int FramesLeft() const { return showing_ ? framesLeft_ : 0; }

  private:
    void Tick();
    void Close();

    DesktopAdsOptions options_;
    std::function<bool()> networkReachable_;
    std::shared_ptr<CallbackQueue> queue_;
    RewardedAdEvents events_;
    std::string adUnitId_;
    bool initialized_ = false;
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    int framesLeft_ = 0;
};

}  // namespace sdk::desktop
