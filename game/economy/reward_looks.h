#pragma once
// Small pieces the reward and cosmetic templates share, in the shared popup look.
#include <string>

#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "engine/ui/button.h"
#include "game/core/popup_look.h"

namespace engine {
class Image;
}

namespace game::rewardlook {

// A picture that takes no taps, tinted with `color` (a hex text) when one is given.
engine::Image* Tinted(engine::GameObject* parent, const std::string& name, const char* sprite,
                      engine::Vec2 at, engine::Vec2 size, const char* color);
// The round close button at the panel's top right; its Button has no listener yet.
engine::GameObject* AddCloseButton(engine::GameObject* panel, engine::Vec2 panelSize);
// The same, calling `action` on `target` when tapped.
template <class T>
engine::GameObject* AddCloseButton(engine::GameObject* panel, engine::Vec2 panelSize, T* target,
                                   void (T::*action)()) {
    engine::GameObject* close = AddCloseButton(panel, panelSize);
    BindClick(close->GetComponent<engine::Button>(), target, action);
    return close;
}
// A primary button of the popup look (an icon after the label when given) calling `action` on
// `target` when tapped.
template <class T>
engine::Button* AddActionButton(engine::GameObject* panel, const std::string& name,
                                const std::string& label, engine::Vec2 at, const std::string& icon,
                                T* target, void (T::*action)()) {
    engine::Button* button = AddPrimaryButton(panel, name, label, at, icon);
    BindClick(button, target, action);
    return button;
}
// A text link on the panel: a bold dark label ("Label") on a clear strip that takes the tap.
engine::GameObject* AddTextLinkObject(engine::GameObject* panel, const std::string& name,
                                      const std::string& label, engine::Vec2 at, engine::Vec2 size,
                                      int fontSize);
// The same, calling `action` on `target` when tapped.
template <class T>
engine::GameObject* AddTextLink(engine::GameObject* panel, const std::string& name,
                                const std::string& label, engine::Vec2 at, engine::Vec2 size,
                                int fontSize, T* target, void (T::*action)()) {
    engine::GameObject* link = AddTextLinkObject(panel, name, label, at, size, fontSize);
    BindClick(link->GetComponent<engine::Button>(), target, action);
    return link;
}

}  // namespace game::rewardlook
