#include "game/services/remote_config_manager.h"

#include <cmath>
#include <limits>

#include "engine/core/object_ref.h"
#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "game/boot.h"
#include "game/core/player_pref_manager.h"
#include "game/services/analytics_send.h"
#include "game/core/long_lived_service.h"

namespace game {

namespace {

sdk::RemoteConfig* GameRemoteConfig() {
    return HasGameServices() ? GameServices().remoteConfig.get() : nullptr;
}

// Remote numbers arrive as doubles; the store keeps them truncated toward zero, clamped to what
// an integer key holds.
int StoredNumber(const sdk::RemoteConfig& config, const char* key) {
    const double value = std::trunc(config.GetDouble(key));
    if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(value);
}

}  // namespace

void RemoteConfigManager::Awake() {
    KeepFirstInstance(Instance, this);
}

void RemoteConfigManager::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void RemoteConfigManager::Start() {
    if (Instance != this) return;  // a copy on its way out
    if (HasGameServices()) {
        if (sdk::Push* push = GameServices().push.get()) {
            // The game uses no push content; subscribing is what keeps the token alive.
            push->Subscribe([](const std::string&) {}, [](const sdk::PushMessage&) {});
        }
    }
    sdk::RemoteConfig* config = GameRemoteConfig();
    if (config == nullptr) return;
    // Answers come through the frame loop; the object may be gone by then.
    engine::ObjectRef<RemoteConfigManager> self = this;
    config->CheckDependencies([self](sdk::DependencyStatus status) {
        if (self) self->DependenciesChecked(status);
    });
}

void RemoteConfigManager::DependenciesChecked(sdk::DependencyStatus status) {
    dependencyStatus = status;
    if (status == sdk::DependencyStatus::Available) {
        Initialise();
        return;
    }
    // Without the platform there is no analytics this run.
    if (sdk::Analytics* analytics = GameAnalytics()) analytics->SetCollectionEnabled(false);
}

void RemoteConfigManager::Initialise() {
    if (sdk::Analytics* analytics = GameAnalytics()) analytics->SetCollectionEnabled(true);
    sdk::RemoteConfig* config = GameRemoteConfig();
    if (config == nullptr) return;
    engine::ObjectRef<RemoteConfigManager> self = this;
    // A cache lifetime of zero: every run asks the server.
    config->Fetch(0, [self](const sdk::FetchResult&) {
        if (self) self->FetchCompleted();
    });
}

void RemoteConfigManager::FetchCompleted() {
    sdk::RemoteConfig* config = GameRemoteConfig();
    // A failed or still pending fetch leaves the stored values of the last good one; no retry.
    if (config == nullptr || config->LastFetchStatus() != sdk::FetchStatus::Success) return;
    engine::ObjectRef<RemoteConfigManager> self = this;
    config->Activate([self](bool) {
        if (self) self->StoreActivatedValues();
    });
}

void RemoteConfigManager::StoreActivatedValues() {
    sdk::RemoteConfig* config = GameRemoteConfig();
    if (config == nullptr) return;
    // No in-app defaults: a key the server lacks is stored as 0 or empty, over the old value.
    engine::Settings& store = engine::Runtime::Current().settings();
    store.SetString(PlayerPrefManager::StarCollect, config->GetString("StarCollect"));
    store.SetInt(PlayerPrefManager::OptionLogic, 1);
    store.SetInt(PlayerPrefManager::InternetOn, StoredNumber(*config, "InternetOn"));
    store.SetInt(PlayerPrefManager::CMPConsentReward, StoredNumber(*config, "CMPConsentReward"));
}

void RemoteConfigManager::LogEvent(const std::string& name) {
    SendAnalyticsEvent(name);
}

void RemoteConfigManager::LogEventStart(int level) {
    SendAnalyticsEvent("event_start", {IntParam("level", level)});
}

void RemoteConfigManager::LogEventWin(int level) {
    SendAnalyticsEvent("event_win", {IntParam("level", level)});
}

void RemoteConfigManager::LogEventLose(int level, int typedie) {
    SendAnalyticsEvent("event_lose", {IntParam("level", level), IntParam("type_die", typedie)});
}

void RemoteConfigManager::LogEventReward(int level, const std::string& name) {
    SendAnalyticsEvent("event_video", {IntParam("level", level), IntParam(name, 1)});
}

void RemoteConfigManager::LogEventGold(int level, const std::string& name, int amount) {
    SendAnalyticsEvent("event_gold", {IntParam("level", level), IntParam(name, amount)});
}

void RemoteConfigManager::LogEventAppRemove(int level, const std::string& name) {
    SendAnalyticsEvent("event_app_remove", {IntParam("level", level), IntParam(name, 1)});
}

void RemoteConfigManager::LogOptionLogic(int level) {
    SendAnalyticsEvent("event_option_logic", {IntParam("type", level)});
}

void RemoteConfigManager::SetUserLevel(int currentLevel) {
    sdk::Analytics* analytics = GameAnalytics();
    if (analytics == nullptr) return;
    analytics->SetSignUpMethod("Google");
    analytics->SetUserProperty("level", std::to_string(currentLevel));
}

std::string RemoteConfigManager::LevelEventName(const std::string& prefix, int level) {
    return prefix + (level < 10 ? "0" : "") + std::to_string(level);
}

}  // namespace game
