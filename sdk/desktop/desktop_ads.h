#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/object_ref.h"
#include "sdk/ads.h"
#include "sdk/callback_queue.h"

namespace sdk::desktop {

class DemoAdvertPanel;

// How a shown demo advert plays.
enum class AdvertScreen {
    Panel,    // on screen, counting down in real time, with a close button
    Instant,  // nobody to watch it (headless): it grants its reward and closes at once
};

struct DesktopAdsOptions {
    // False: every load fails with "no fill" (--ads none).
    bool fill = true;
    int loadFrames = 30;
    AdvertScreen screen = AdvertScreen::Panel;
    // How long the panel counts down before the reward.
    double showSeconds = 5;
    double revenue = 0.0001;
};

// A stand-in mediation SDK with no network: a load "fills" with a demo advert a few frames later
// unless the device is offline; a shown advert pays its revenue when it is displayed. On the
// panel, watched to the end it grants its reward and closes; closed early it only closes. The
// game's time stands still while the panel shows, as a phone pauses the app under an advert.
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

  private:
    void ShowPanel();
    void Ended(bool watched);

    DesktopAdsOptions options_;
    std::function<bool()> networkReachable_;
    std::shared_ptr<CallbackQueue> queue_;
    RewardedAdEvents events_;
    std::string adUnitId_;
    bool initialized_ = false;
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    engine::ObjectRef<DemoAdvertPanel> panel_;
    float pausedTimeScale_ = 1;
    bool paused_ = false;
};

}  // namespace sdk::desktop
