#include "sdk/desktop/desktop_ads.h"

namespace sdk::desktop {

DesktopAds::DesktopAds(DesktopAdsOptions options, std::function<bool()> networkReachable,
                       std::shared_ptr<CallbackQueue> queue)
    : options_(options), networkReachable_(std::move(networkReachable)), queue_(std::move(queue)) {}

DesktopAds::~DesktopAds() {
    queue_->Drop(this);
}

void DesktopAds::Init(const AdsConfig& config, std::function<void()> onInitialized) {
    queue_->Post(this, [this, done = std::move(onInitialized)] {
        initialized_ = true;
        if (done) done();
    });
}

void DesktopAds::LoadRewarded(const std::string& adUnitId) {
    if (loading_ || loaded_) return;
    loading_ = true;
    adUnitId_ = adUnitId;
    queue_->Post(
        this,
        [this] {
            loading_ = false;
            const bool online = !networkReachable_ || networkReachable_();
            if (initialized_ && online && options_.fill) {
                loaded_ = true;
                if (events_.onLoaded) events_.onLoaded();
                return;
            }
            const AdError error = !initialized_ ? AdError{1, "SDK not initialised"}
                                  : !online     ? AdError{2, "no network"}
                                                : AdError{3, "no fill"};
            if (events_.onLoadFailed) events_.onLoadFailed(error);
        },
        options_.loadFrames);
}

void DesktopAds::ShowRewarded() {
    if (!IsRewardedReady() || showing_) {
        queue_->Post(this, [this] {
            if (events_.onDisplayFailed) events_.onDisplayFailed({4, "no advert ready"});
        });
        return;
    }
    loaded_ = false;
    showing_ = true;
    framesLeft_ = options_.showFrames;
    queue_->Post(this, [this] {
        if (events_.onDisplayed) events_.onDisplayed();
        if (events_.onRevenuePaid) {
            events_.onRevenuePaid({kNetworkName, adUnitId_, kFormat, options_.revenue});
        }
        queue_->Post(this, [this] { Tick(); });
    });
}

void DesktopAds::Tick() {
    if (--framesLeft_ <= 0) return Close();
    queue_->Post(this, [this] { Tick(); });
}

void DesktopAds::Close() {
    showing_ = false;
    if (events_.onRewardReceived) events_.onRewardReceived();
    if (events_.onClosed) events_.onClosed();
}

}  // namespace sdk::desktop
