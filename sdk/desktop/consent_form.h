#pragma once
#include <functional>

#include "engine/core/object.h"

namespace sdk::desktop {

// The consent form of the desktop consent service: a privacy notice with "Consent" and "Do not
// consent". It stays until one of them is tapped, then removes itself.
struct ConsentForm {
    static constexpr const char* kName = "ConsentForm";
    // Paths of the buttons under the form's root, for taps by tests and tools.
    static constexpr const char* kConsentButton = "Panel/ButtonConsent";
    static constexpr const char* kDeclineButton = "Panel/ButtonDoNotConsent";

    // Builds the form above the game; `answer` runs once, with whether the user consented.
    static engine::GameObject* Show(std::function<void(bool consented)> answer);
};

}  // namespace sdk::desktop
