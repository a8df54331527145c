#pragma once
#include <functional>

#include "engine/core/behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace sdk::desktop {

// The demo rewarded advert on screen: full screen, a countdown in real time (the game's time is
// paused under it, as a phone pauses the app under an advert) and a close button. Watched to
// the end it ends as watched; closed before, as not. Either way it removes itself.
class DemoAdvertPanel : public engine::Behaviour {
  public:
    static constexpr const char* kName = "DemoAdvert";
    // Path of the close button under the panel's root, for taps by tests and tools.
    static constexpr const char* kCloseButton = "TopBar/ButtonClose";

    double seconds = 5;
    engine::Text* countdown = nullptr;
    engine::Text* status = nullptr;
    engine::Image* progress = nullptr;
    // Runs once, with whether the advert was watched to the end.
    std::function<void(bool watched)> onEnd;

    void Update() override;
    // The close button.
    void ButtonClose();

    // Builds the panel on a canvas of its own above the game.
    static DemoAdvertPanel* Show(double seconds, std::function<void(bool watched)> onEnd);

  private:
    void Refresh();
    void End(bool watched);

    double elapsed_ = 0;
    bool ended_ = false;
};

}  // namespace sdk::desktop
