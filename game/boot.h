#pragma once
#include <string>

#include "engine/core/runtime.h"
#include "sdk/services.h"

namespace game {

// Starts the game on a runtime whose platform is set up: reads the authored content, registers
// the scenes and the templates and loads the splash, which makes the long-lived services and
// then loads the first playable scene. False, with a one-line message in *error, when the
// content cannot be used; nothing is started then.
bool Boot(engine::Runtime& runtime, sdk::Services& services, std::string* error = nullptr);

// The outside services handed to Boot; game code reaches them only through here.
sdk::Services& GameServices();
bool HasGameServices();
// Hands the bundle over without booting, for tests that build single objects.
void SetGameServices(sdk::Services* services);

// Back to launch state between tests: the game's statics and the hub's lists.
void ResetStatics();

}  // namespace game
