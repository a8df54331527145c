#pragma once
// What the desktop stand-ins of the outside services draw over the game: the demo advert and the
// consent form. On a phone these are the services' own screens above the app; here they are
// engine UI on canvases above every game canvas, kept across scene loads, so the front end draws
// them and the pointer (a player's, a replay's, autoplay's) taps them like any other UI.
#include <string>

#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace sdk::desktop::overlay {

// Above the game's popups (50) and cloud cover (100).
inline constexpr int kConsentSorting = 1000;
inline constexpr int kAdvertSorting = 1100;

inline constexpr const char* kDark = "#2E2A3B";
inline constexpr const char* kPanel = "#FFF7E8";
inline constexpr const char* kGold = "#FFC93C";
inline constexpr const char* kSky = "#BFE8FF";

// A root canvas of its own, persistent, with a full-screen shade of `shade` at `alpha` that
// swallows the pointer.
engine::GameObject* MakeOverlay(const std::string& name, int sortingOrder, const char* shade,
                                float alpha);

// A centred UI object of that size at `position` on `parent`.
engine::GameObject* Place(engine::GameObject* parent, const std::string& name,
                          engine::Vec2 position, engine::Vec2 size);
engine::Image* AddImage(engine::GameObject* parent, const std::string& name,
                        const std::string& sprite, engine::Vec2 position, engine::Vec2 size);
// Dark text, or white with the dark outline when `light`.
engine::Text* AddText(engine::GameObject* parent, const std::string& name, const std::string& text,
                      engine::Vec2 position, engine::Vec2 size, int fontSize, bool bold,
                      bool light);
// A button drawn with `sprite` and a light label; the caller adds the listener.
engine::Button* AddButton(engine::GameObject* parent, const std::string& name,
                          const std::string& label, const std::string& sprite,
                          engine::Vec2 position, engine::Vec2 size, int fontSize);

// The centre of a UI object in screen pixels (where a tap lands on it).
engine::Vec2 ScreenCentre(const engine::GameObject& obj);

}  // namespace sdk::desktop::overlay
