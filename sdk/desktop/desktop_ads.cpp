/*
 * Plays the part of a rewarded advert service by moving a few flags and posting every event
 * through the callback queue, so the game's handlers don't run inside its own calls. A load must
 * follow initialisation and succeed before a show is accepted, and each show uses up one load. A
 * show runs either on the panel, with game time stopped, or without a screen; both finish in
 * Ended.
 */
#include "sdk/desktop/desktop_ads.h"

#include "engine/core/runtime.h"
#include "engine/time/time.h"
#include "sdk/desktop/demo_advert_panel.h"

namespace sdk::desktop {

// The queue must not be null, as it is used without a check. An empty networkReachable counts as
// online.
DesktopAds::DesktopAds(DesktopAdsOptions options, std::function<bool()> networkReachable,
                       std::shared_ptr<CallbackQueue> queue)
    : options_(options), networkReachable_(std::move(networkReachable)), queue_(std::move(queue)) {}

// Queued callbacks and the panel's onEnd both capture this object, so they are cut off before it
// goes. If the panel had stopped game time, the saved scale is put back, since Ended will no
// longer run.
DesktopAds::~DesktopAds() {
    queue_->Drop(this);
    if (DemoAdvertPanel* panel = panel_.Get()) {
        panel->onEnd = nullptr;
        engine::Destroy(panel->gameObject());
    }
    if (paused_) engine::Time::timeScale = pausedTimeScale_;
}

void DesktopAds::Init(const AdsConfig& config, std::function<void()> onInitialized) {
    // The demo needs no key; a real SDK checks its own.
    (void)config;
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
            // Conditions are judged now, not when the load was asked for: a network lost during
            // the wait gives error 2. The flag is cleared before the events, so a failure handler
            // can start the next load at once.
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
    // A new advert can finish loading while another still shows, so readiness alone is not enough.
    if (!IsRewardedReady() || showing_) {
        queue_->Post(this, [this] {
            if (events_.onDisplayFailed) events_.onDisplayFailed({4, "no advert ready"});
        });
        return;
    }
    loaded_ = false;
    showing_ = true;
    queue_->Post(this, [this] {
        if (events_.onDisplayed) events_.onDisplayed();
        if (events_.onRevenuePaid) {
            events_.onRevenuePaid({kNetworkName, adUnitId_, kFormat, options_.revenue});
        }
    });
    // Without a running engine there is nowhere to put a panel, so the advert then ends as watched
    // even in Panel mode.
    if (options_.screen == AdvertScreen::Panel && engine::Runtime::HasCurrent()) {
        ShowPanel();
    } else {
        queue_->Post(
            this, [this] { Ended(true); }, 2);
    }
}

// The scale is saved before it is zeroed. A game already paused at 0 therefore returns to 0, not
// to 1.
void DesktopAds::ShowPanel() {
    pausedTimeScale_ = engine::Time::timeScale;
    paused_ = true;
    engine::Time::timeScale = 0;
    panel_ = DemoAdvertPanel::Show(options_.showSeconds, [this](bool watched) { Ended(watched); });
}

// State and game time are restored before the events are posted, so an onClosed handler already
// sees the advert as over.
void DesktopAds::Ended(bool watched) {
    showing_ = false;
    panel_ = nullptr;
    if (paused_) {
        engine::Time::timeScale = pausedTimeScale_;
        paused_ = false;
    }
    // One batch: the reward and the close reach the game in the same frame, as the SDK's do.
    queue_->Post(this, [this, watched] {
        if (watched && events_.onRewardReceived) events_.onRewardReceived();
        if (events_.onClosed) events_.onClosed();
    });
}

}  // namespace sdk::desktop
