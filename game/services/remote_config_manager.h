#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "sdk/remote_config.h"

namespace game {

// Brings up analytics and remote configuration at start, copies the remote values the game uses
// into the settings store once per run, and logs the free-named, level and funnel events.
// Long-lived: the first instance survives scene loads, a later copy destroys its own object.
class RemoteConfigManager : public engine::Behaviour {
  public:
    static inline RemoteConfigManager* Instance = nullptr;

    sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::Unavailable;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LogEvent(const std::string& name);
    void LogEventStart(int level);
    void LogEventWin(int level);
    void LogEventLose(int level, int typedie);
    void LogEventReward(int level, const std::string& name);
    void LogEventGold(int level, const std::string& name, int amount);
    void LogEventAppRemove(int level, const std::string& name);
    void LogOptionLogic(int level);
    // Sign-up method "Google" and the "level" property in decimal.
    void SetUserLevel(int currentLevel);

    // The plain and reward events through the service, when it is there (a test scene may run
    // without it).
    static void Log(const std::string& name) {
        if (Instance) Instance->LogEvent(name);
    }
    static void LogReward(int level, const std::string& name) {
        if (Instance) Instance->LogEventReward(level, name);
    }

    // prefix + the level in at least two digits: ("level_start_", 3) -> "level_start_03".
    static std::string LevelEventName(const std::string& prefix, int level);

    static void ResetStatics() { Instance = nullptr; }

  private:
    void DependenciesChecked(sdk::DependencyStatus status);
    void Initialise();
    void FetchCompleted();
    void StoreActivatedValues();
};

}  // namespace game
