#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sdk/ads.h"
#include "sdk/callback_queue.h"

namespace testsupport {

// A scriptable mediation SDK. Initialisation and loads answer by themselves, as scripted; what
// happens to a shown advert is up to the test, through the Report* calls, each delivered at a
// later Pump like a real SDK's event. Reports made in the same frame arrive in the same Pump.
class FakeAds final : public sdk::Ads {
  public:
    explicit FakeAds(std::shared_ptr<sdk::CallbackQueue> queue);
    ~FakeAds() override;

    // Script.
    bool initAnswers = true;
    bool loadSucceeds = true;
    int answerFrames = 1;
    // Readiness as the SDK reports it; a successful load sets it, a show clears it.
    bool ready = false;

    // Recorded.
    std::vector<sdk::AdsConfig> inits;
    bool initialized = false;
    std::vector<std::string> loads;  // ad unit of each load
    int shows = 0;
    sdk::RewardedAdEvents events;
    bool eventsSet = false;

    void Init(const sdk::AdsConfig& config, std::function<void()> onInitialized) override;
    void SetRewardedEvents(sdk::RewardedAdEvents rewardedEvents) override;
    void LoadRewarded(const std::string& adUnitId) override;
    bool IsRewardedReady() const override { return ready; }
    void ShowRewarded() override;

    void ReportLoaded(int frames = 1);
    void ReportLoadFailed(sdk::AdError error = {1, "no fill"}, int frames = 1);
    void ReportDisplayed(int frames = 1);
    void ReportClicked(int frames = 1);
    void ReportDisplayFailed(sdk::AdError error = {2, "display failed"}, int frames = 1);
    void ReportRewardReceived(int frames = 1);
    void ReportClosed(int frames = 1);
    void ReportRevenuePaid(sdk::AdImpression impression, int frames = 1);

  private:
    // Calls the handler, if the game set one, at a later Pump.
    template <typename Handler, typename... Args>
    void Report(Handler sdk::RewardedAdEvents::*handler, int frames, Args... args) {
        queue_->Post(
            this,
            [this, handler, args...] {
                if (events.*handler) (events.*handler)(args...);
            },
            frames);
    }

    std::shared_ptr<sdk::CallbackQueue> queue_;
};

}  // namespace testsupport
