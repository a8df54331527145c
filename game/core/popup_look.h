#pragma once
// The one look every popup shares: a dimming shade that swallows the pointer, a rounded panel
// with a ribbon title, a big green primary button and an orange secondary one. Templates build
// their content on the panel.
#include <string>

#include "engine/core/object.h"
#include "engine/core/object_ref.h"
#include "engine/math/vec.h"
#include "engine/ui/button.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class PopupInit;

namespace popuplook {
inline constexpr const char* kShadeColor = "#2E2A3B";
inline constexpr float kShadeAlpha = 0.6f;
inline constexpr const char* kTextDark = "#2E2A3B";
inline constexpr const char* kOutline = "#2E2A3B";
inline constexpr engine::Vec2 kPanelSize{860, 1000};
inline constexpr engine::Vec2 kButtonSize{400, 150};
}  // namespace popuplook

struct PopupParts {
    engine::GameObject* popup = nullptr;  // named `name`, stretched over its parent
    engine::GameObject* shade = nullptr;  // "Shade"
    engine::GameObject* panel = nullptr;  // "Panel", the content goes here
    engine::Text* title = nullptr;        // "Panel/Ribbon/Title"
    PopupInit* init = nullptr;
};

// The frame of a popup, with its PopupInit wired to the shade and the panel.
PopupParts BuildPopupFrame(engine::GameObject* parent, const std::string& name,
                           const std::string& title,
                           engine::Vec2 panelSize = popuplook::kPanelSize);

// A button on `parent` centred at `position`: its label is the first child ("Label"), an icon,
// when given, the second ("Icon"). No listeners: the popup's own behaviour adds them.
engine::Button* AddPrimaryButton(engine::GameObject* parent, const std::string& name,
                                 const std::string& label, engine::Vec2 position,
                                 const std::string& icon = "");
// A round button with an icon only ("Icon", its first child), `size` across.
engine::Button* AddRoundButton(engine::GameObject* parent, const std::string& name,
                               const std::string& icon, engine::Vec2 position, float size,
                               const std::string& sprite = "button_round");
engine::Button* AddSecondaryButton(engine::GameObject* parent, const std::string& name,
                                   const std::string& label, engine::Vec2 position,
                                   const std::string& icon = "");

// Calls `action` on `target` for each click, for as long as the target lives.
template <class T>
void BindClick(engine::Button* button, T* target, void (T::*action)()) {
    engine::ObjectRef<T> ref = target;
    button->onClick.AddListener([ref, action] {
        if (T* live = ref.Get()) (live->*action)();
    });
}

// Dark body text on the panel.
engine::Text* AddPanelText(engine::GameObject* parent, const std::string& name,
                           const std::string& text, engine::Vec2 position, engine::Vec2 size,
                           int fontSize = 48, bool bold = false);
engine::Image* AddIcon(engine::GameObject* parent, const std::string& name,
                       const std::string& sprite, engine::Vec2 position, float size);

// A centred UI object of that size at `position` on `parent`.
engine::GameObject* PlaceUI(engine::GameObject* parent, const std::string& name,
                            engine::Vec2 position, engine::Vec2 size);
// White bold lettering with the dark outline, as on every coloured surface.
engine::Text* AddLightLabel(engine::GameObject* parent, const std::string& name,
                            const std::string& text, engine::Vec2 position, engine::Vec2 size,
                            int fontSize);

// The template this folder owns.
engine::GameObject* BuildPopupInternet(engine::GameObject* parent);

// Registers "Popups/PopupInternet" and "Popups/PopupSetting".
void RegisterPopupTemplates();

}  // namespace game
