/*
 * Creates one object per telemetry service and clears their static Instance pointers.
 */
#include "game/services/telemetry_services.h"

#include "engine/core/object.h"
#include "game/services/log_event_firebase.h"
#include "game/services/push_offline.h"
#include "game/services/remote_config_manager.h"

namespace game {

void CreateTelemetryServices() {
    engine::GameObject::Create("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
    engine::GameObject::Create("PushOffline")->AddComponent<PushOffline>();
    engine::GameObject* log = engine::GameObject::Create("LogEventFirebase");
    log->AddComponent<LogEventFirebase>();
    // The other two services call KeepFirstInstance in Awake; this object is marked here to
    // survive scene loads.
    engine::DontDestroyOnLoad(log);
}

// Clears the pointers only; objects already created are not destroyed.
void ResetTelemetryStatics() {
    RemoteConfigManager::ResetStatics();
    PushOffline::ResetStatics();
    LogEventFirebase::ResetStatics();
}

}  // namespace game
