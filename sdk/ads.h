#pragma once
#include <functional>
#include <string>
#include <vector>

namespace sdk {

struct AdError {
    int code = 0;
    std::string message;
};

// What the mediation SDK reports for one paid impression.
struct AdImpression {
    std::string networkName;
    std::string adUnitId;
    std::string adFormat;
    double revenue = 0.0;  // US dollars
};

// Deployment settings handed over before initialisation; never logged.
struct AdsConfig {
    std::string sdkKey;
    std::vector<std::string> testDeviceIds;
};

// The advert settings of a deployment, handed to the game in the services bundle. They are
// secrets of the deployment: never logged, never committed with real values. Empty when the
// deployment gives none (the desktop demo needs none).
struct AdsDeployment {
    std::string sdkKey;                      // 86 characters: letters, digits, '_' and '-'
    std::string rewardedUnitId;              // 16 lower-case hexadecimal digits
    std::vector<std::string> testDeviceIds;  // each a 36-character UUID

    bool IsSet() const {
        return !sdkKey.empty() || !rewardedUnitId.empty() || !testDeviceIds.empty();
    }
};

// The forms the settings must have; checked where they are read.
bool IsSdkKey(const std::string& text);
bool IsRewardedUnitId(const std::string& text);
bool IsTestDeviceId(const std::string& text);

// The rewarded advert's events. Unset handlers are skipped.
struct RewardedAdEvents {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onLoadFailed;
    std::function<void()> onDisplayed;
    std::function<void()> onClicked;
    std::function<void(const AdError&)> onDisplayFailed;
    std::function<void()> onRewardReceived;
    std::function<void()> onClosed;
    std::function<void(const AdImpression&)> onRevenuePaid;
};

// The advert mediation SDK, rewarded adverts only. Events and the initialisation answer arrive
// through the bundle's callback queue.
class Ads {
  public:
    virtual ~Ads() = default;
    virtual void Init(const AdsConfig& config, std::function<void()> onInitialized) = 0;
    virtual void SetRewardedEvents(RewardedAdEvents events) = 0;
    virtual void LoadRewarded(const std::string& adUnitId) = 0;
    // Asked at show time; false before initialisation or while nothing is loaded.
    virtual bool IsRewardedReady() const = 0;
    // Shows the loaded advert; when none is ready the SDK reports onDisplayFailed.
    virtual void ShowRewarded() = 0;
};

}  // namespace sdk
