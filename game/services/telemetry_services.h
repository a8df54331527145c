#pragma once

namespace game {

// Makes the long-lived telemetry objects at boot, kept across scene loads: RemoteConfigManager,
// then PushOffline, then LogEventFirebase. Their start-up work runs in the first frame.
void CreateTelemetryServices();

// Back to launch state, for the test harness.
void ResetTelemetryStatics();

}  // namespace game
