/*
 * Builds the level list popup and the round entry used in it, and registers both builders under
 * resource paths so that they can be created by path. The popup is a framed panel with a vertical
 * scroll view, whose content is a five-column grid. The builder leaves that grid empty and gives
 * it to the popup component, along with the scroll view.
 */
#include "game/gameplay/level_select_templates.h"

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/button_sound_click.h"
#include "game/core/popup_look.h"
#include "game/gameplay/popup_level_select.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

// Five levels a row, ten rows: the whole list fits the panel.
constexpr int kColumns = 5;
constexpr float kCell = 118;
constexpr Vec2 kSpacing{40, 22};
// Cells plus the gaps between them: 5 * 118 + 4 * 40 = 750 wide and 10 * 118 + 9 * 22 = 1378 high.
constexpr Vec2 kListSize{kColumns * kCell + (kColumns - 1) * kSpacing.x,
                         10 * kCell + 9 * kSpacing.y};
constexpr Vec2 kPanelSize{900, 1640};
constexpr float kCloseSize = 110;

}  // namespace

GameObject* BuildLevelUI(GameObject* parent) {
    engine::BuildScope scope;
    GameObject* obj = PlaceUI(parent, "LevelUI", {0, 0}, {kCell, kCell});
    auto* face = obj->AddComponent<engine::Image>();
    face->sprite = "button_round";
    auto* entry = obj->AddComponent<LevelUI>();
    entry->face = face;
    // The label sits 6 above the centre and takes 0.7 of the cell's height, about 83 of 118.
    entry->txtLevel = AddLightLabel(obj, "TxtLevel", "", {0, 6}, {kCell, kCell * 0.7f}, 52);
    obj->AddComponent<ButtonSoundClick>();
    BindClick(obj->AddComponent<engine::Button>(), entry, &LevelUI::OnClickLevel);
    return obj;
}

GameObject* BuildPopupLevelSelect(GameObject* parent) {
    engine::BuildScope scope;
    PopupParts parts = BuildPopupFrame(parent, "PopupLevelSelect", "Levels", kPanelSize);
    auto* popup = parts.popup->AddComponent<PopupLevelSelect>();

    // Centred 95 below the panel's middle, the list spans y 594 to -784. The panel spans 820 to
    // -820, so most of the spare room is at the top, for the ribbon and the close button.
    GameObject* view = PlaceUI(parts.panel, "Scroll", {0, -95}, kListSize);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = engine::CreateUIObject("Content", view);
    auto* rect = content->GetComponent<engine::RectTransform>();
    // Anchored along the view's top edge with the pivot at the top, so the content hangs from
    // there and extra height goes downwards. As the anchors span the full width, a sizeDelta x of
    // 0 means exactly as wide as the view.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = Vec2{0, kListSize.y};
    rect->SetAnchoredPosition({0, 0});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kCell, kCell};
    grid->spacing = kSpacing;
    grid->constraintCount = kColumns;
    grid->fitContentHeight = true;
    scroll->content = rect;
    popup->scroll = scroll;
    // Both fields point to the same grid object.
    popup->ListContent = content;
    popup->Parent = content;

    // The way back, at the panel's top right, clear of the ribbon and the list.
    engine::Button* close =
        AddRoundButton(parts.panel, "ButtonClose", "icon_close", {0, 0}, kCloseSize);
    auto* closeRect = close->GetComponent<engine::RectTransform>();
    closeRect->anchorMin = closeRect->anchorMax = Vec2{1, 1};
    // The centre lands at y 820 - 140 = 680, so the 110-wide button ends at 625, above the list's
    // top at 594.
    closeRect->SetAnchoredPosition({-75, -140});
    BindClick(close, popup, &PopupLevelSelect::ButtonClose);
    return parts.popup;
}

// Must run before either template is asked for by path. The entry's path is the popup's own
// constant, so the two cannot drift apart.
void RegisterGameplayTemplates() {
    engine::Resources::Register("Popups/PopupLevelSelect", BuildPopupLevelSelect);
    engine::Resources::Register(PopupLevelSelect::kEntryPath, BuildLevelUI);
}

}  // namespace game
