/*
 * Builds the engine UI objects that the desktop overlays are drawn with. MakeOverlay makes the
 * root canvas; the other helpers hang images, texts and buttons below a given parent through
 * Place, which sets size and position. ScreenCentre goes the other way, from a UI object to its
 * point on screen. The helpers keep no state of their own: the objects live in the engine and
 * callers get plain pointers to them.
 */
#include "sdk/desktop/overlay_ui.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace sdk::desktop::overlay {

namespace {
// The button art's face sits a little above its middle, over the darker lip.
constexpr float kButtonFaceRaise = 0.5f - 0.4533f;
}  // namespace

engine::GameObject* MakeOverlay(const std::string& name, int sortingOrder, const char* shade,
                                float alpha) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    root->AddComponent<engine::GraphicRaycaster>();
    // Scene loads do not remove the overlay, so it stays until someone destroys the root.
    engine::DontDestroyOnLoad(root);
    // Made before the root is handed back, so the shade is its first child and the caller's
    // objects come after it.
    engine::GameObject* blocker = engine::CreateUIObject("Shade", root);
    blocker->GetComponent<engine::RectTransform>()->StretchToParent();
    auto* image = blocker->AddComponent<engine::Image>();
    image->color = engine::Color::FromHex(shade);
    // Set after FromHex, whose assignment replaces the whole colour, alpha included.
    image->color.a = alpha;
    image->raycastTarget = true;  // nothing of the game below takes the pointer
    return root;
}

engine::GameObject* Place(engine::GameObject* parent, const std::string& name,
                          engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* obj = engine::CreateUIObject(name, parent);
    auto* rect = obj->GetComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return obj;
}

engine::Image* AddImage(engine::GameObject* parent, const std::string& name,
                        const std::string& sprite, engine::Vec2 position, engine::Vec2 size) {
    auto* image = Place(parent, name, position, size)->AddComponent<engine::Image>();
    image->sprite = sprite;
    // A picture lying over a button would otherwise take the pointer meant for it.
    image->raycastTarget = false;
    return image;
}

engine::Text* AddText(engine::GameObject* parent, const std::string& name, const std::string& text,
                      engine::Vec2 position, engine::Vec2 size, int fontSize, bool bold,
                      bool light) {
    auto* t = Place(parent, name, position, size)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->bold = bold;
    t->color = light ? engine::Color::White() : engine::Color::FromHex(kDark);
    if (light) {
        t->outlineColor = engine::Color::FromHex(kDark);
        t->outlineWidth = 4;
    }
    return t;
}

engine::Button* AddButton(engine::GameObject* parent, const std::string& name,
                          const std::string& label, const std::string& sprite,
                          engine::Vec2 position, engine::Vec2 size, int fontSize) {
    engine::GameObject* obj = Place(parent, name, position, size);
    // Not made with AddImage, which turns raycastTarget off: the button needs a graphic the
    // pointer can hit.
    obj->AddComponent<engine::Image>()->sprite = sprite;
    // The label is centred on the raised face and kept inside the edges. On a 300 by 100 button it
    // sits 0.0467 * 100 = 4.67 above the middle and measures 260 by 70, which leaves 20 at each
    // side.
    AddText(obj, "Label", label, {0, kButtonFaceRaise * size.y}, {size.x - 40, size.y - 30},
            fontSize, true, true);
    return obj->AddComponent<engine::Button>();
}

engine::Vec2 ScreenCentre(const engine::GameObject& obj) {
    auto* rect = obj.GetComponent<engine::RectTransform>();
    // An object without a RectTransform gives a default Vec2.
    if (!rect) return {};
    auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 200) and (300,
    // 260) give (200, 230).
    return (corners[0] + corners[2]) / 2;
}

}  // namespace sdk::desktop::overlay
