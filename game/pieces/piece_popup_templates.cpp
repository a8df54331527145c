/*
 * Builds the collection popup and the chapter piece sheet in code, as trees of UI objects. Each
 * builder lays out a frame, hangs the widgets on its panel and stores pointers to them in the
 * popup's component. That component later writes the counts, fills, pictures and lock states
 * through those pointers, so the progress values set here are only the starting ones.
 * RegisterPieceTemplates ties the two builders to the paths under which the popups are loaded.
 */
#include <string>

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/popup_init.h"
#include "game/core/popup_look.h"
#include "game/pieces/button_pieces.h"
#include "game/pieces/piece_content.h"
#include "game/pieces/piece_looks.h"
#include "game/pieces/piece_templates.h"
#include "game/pieces/popup_piece_chapter.h"
#include "game/pieces/popup_piece_collection.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using namespace piecelook;

constexpr Vec2 kCollectionPanel{960, 1560};
constexpr Vec2 kEntrySize{840, 190};
constexpr Vec2 kSheetPanel{900, 1300};
// Shrinks the 620 unit picture to 589 in the panel, while positions and sizes inside it stay in
// the sheet's own units.
constexpr float kSheetScale = 0.95f;
constexpr float kTabMargin = 46;  // a piece picture's margin for its tabs and outline

// Falls back to a plain puzzle icon when the content lists fewer big pictures than are asked for,
// so the list is not read past its end.
std::string BigPieceSprite(int i) {
    const auto& big = CurrentPieceContent().bigPieces;
    return i < int(big.size()) ? big[i] : "icon_puzzle";
}

// Builds one chapter row with two overlapping faces, UnlockItem and LockItem, and returns the
// pointers the popup needs to switch between them. The row starts locked: the reached face is
// turned off here, and SetUp swaps the two for chapters up to the current one.
PopuPieceCollection::Pieces AddEntry(GameObject* panel, PopuPieceCollection* popup, int i,
                                     float y) {
    PopuPieceCollection::Pieces entry;
    entry.Id = i;
    GameObject* root = PlaceUI(panel, "Entry" + std::to_string(i), {0, y}, kEntrySize);
    auto* back = root->AddComponent<engine::Image>();
    back->sprite = "panel";
    // The handler keeps a reference that can come back empty instead of a bare pointer, so a click
    // does nothing once the popup is gone. The index is captured by value, which gives each row
    // its own chapter.
    engine::ObjectRef<PopuPieceCollection> ref = popup;
    root->AddComponent<engine::Button>()->onClick.AddListener([ref, i] {
        if (auto* live = ref.Get()) live->ShowPieceMode(i);
    });

    GameObject* reached = PlaceUI(root, "UnlockItem", {0, 0}, kEntrySize);
    AddIcon(reached, "Big", BigPieceSprite(i), {-330, 0}, 130)->raycastTarget = false;
    AddPanelText(reached, "TxtName", "Chapter " + std::to_string(i + 1), {-40, 45}, {420, 70}, 46,
                 true);
    entry.imgProgress = AddProgress(reached, "Progress", {20, -35}, {480, 44}, kGreen);
    // A light stripe along the fill's top, filled as far.
    entry.imgProgress1 = AddBlock(reached, "Progress1", {20, -24}, {470, 10}, "#FFFFFF");
    entry.imgProgress1->color.a = 0.45f;
    // With a horizontal fill, fillAmount cuts the stripe's width, so it keeps in step with the bar
    // under it when SetUp writes the same value to both.
    entry.imgProgress1->fillMethod = engine::Image::FillMethod::Horizontal;
    entry.imgProgress1->fillAmount = 0;
    entry.txtamountPices = AddLightLabel(reached, "TxtAmount", "0/6", {20, -35}, {420, 50}, 36);
    entry.txtProgress = AddPanelText(reached, "TxtProgress", "0%", {330, 0}, {140, 70}, 46, true);
    // The tick sits exactly where the percentage is, so it starts hidden; SetUp turns the
    // percentage off when it shows the tick.
    GameObject* icon = PlaceUI(reached, "Icon", {330, 0}, {110, 110});
    auto* check = icon->AddComponent<engine::Image>();
    check->sprite = "icon_check";
    check->raycastTarget = false;
    icon->SetActive(false);
    entry.icon = icon;
    entry.pieceFlying = AddBurst(reached, "PieceFlying", {-330, 0}, "icon_puzzle", 8, 60);
    reached->SetActive(false);
    entry.unlockItem = reached;

    GameObject* ahead = PlaceUI(root, "LockItem", {0, 0}, kEntrySize);
    AddIcon(ahead, "Big", BigPieceSprite(i), {-330, 0}, 130)->color = {0.45f, 0.45f, 0.5f, 1};
    AddPanelText(ahead, "TxtName", "Chapter " + std::to_string(i + 1), {-40, 20}, {420, 70}, 46,
                 true);
    AddIcon(ahead, "Lock", "icon_lock", {330, 0}, 100)->raycastTarget = false;
    entry.lockItem = ahead;
    return entry;
}

}  // namespace

GameObject* BuildPopupPieceCollection(GameObject* parent) {
    engine::BuildScope scope;
    PopupParts parts =
        BuildPopupFrame(parent, "PopupPieceCollection", "Collection", kCollectionPanel);
    GameObject* panel = parts.panel;
    auto* popup = parts.popup->AddComponent<PopuPieceCollection>();

    // The big collection: a piece for each finished picture along its bar, the gift at its end.
    GameObject* big = PlaceUI(panel, "BigCollection", {0, 520}, {840, 260});
    // Five icons 140 apart run from x -340 to 220, centred on -60 like the bar below them. Their
    // order matters, because ShowCount colours them from the front of bigIcons.
    for (int i = 0; i < PopuPieceCollection::kBigPieces; ++i) {
        engine::Image* icon = AddIcon(big, "Big" + std::to_string(i), BigPieceSprite(i),
                                      {-340.0f + 140 * i, 50}, 110);
        icon->raycastTarget = false;
        popup->bigIcons.push_back(icon);
    }
    popup->imgProgress = AddProgress(big, "Progress", {-60, -60}, {640, 50}, kGold);
    popup->txtProgress = AddLightLabel(big, "TxtProgress", "0/5", {-60, -60}, {300, 50}, 38);
    GameObject* gift = PlaceUI(big, "Gift", {340, -40}, {150, 150});
    AddIcon(gift, "GiftBox", "icon_coin", {0, 10}, 110)->raycastTarget = false;
    AddPanelText(gift, "TxtGift", "1500", {0, -70}, {200, 50}, 36, true);
    // The gift sequence turns this object on first and its first child after the opening wait, so
    // Opened has to stay the first child. Both start inactive.
    popup->anim = PlaceUI(big, "Anim", {340, -40}, {200, 200});
    GameObject* opened = PlaceUI(popup->anim, "Opened", {0, 0}, {200, 200});
    AddIcon(opened, "Glow", "effect_glow", {0, 0}, 260)->raycastTarget = false;
    AddIcon(opened, "Coin", "icon_coin", {0, 0}, 120)->raycastTarget = false;
    AddLightLabel(opened, "TxtGift", "+1500", {0, -90}, {240, 60}, 44);
    opened->SetActive(false);
    popup->anim->SetActive(false);
    popup->par = AddBurst(big, "Par", {-60, -60}, "effect_sparkle", 12, 50);
    popup->effect = AddBurst(big, "Effect", {340, -40}, "icon_coin", 14, 70);

    // Rows are 190 high and 205 apart, which leaves 15 between them: the centres go from 250 down
    // to -570. The push order makes a row's index its chapter number, on which SetUp, Completion
    // and the click handler rely.
    for (int i = 0; i < 5; ++i)
        popup->pieceChapters.push_back(AddEntry(panel, popup, i, 250.0f - 205 * i));

    GameObject* close =
        AddCloseButton(panel, {kCollectionPanel.x / 2 - 70, kCollectionPanel.y / 2 - 150});
    BindClick(close->GetComponent<engine::Button>(), popup, &PopuPieceCollection::ExitDialog);
    return parts.popup;
}

GameObject* BuildPopupPieceChapter(GameObject* parent) {
    engine::BuildScope scope;
    PopupParts parts = BuildPopupFrame(parent, "PopupPieceChapter", "Pieces", kSheetPanel);
    GameObject* panel = parts.panel;
    auto* popup = parts.popup->AddComponent<PopuPieceChapter>();
    const PieceContent& content = CurrentPieceContent();
    // Copies the artwork of all the chapters into the popup, as three parallel lists per chapter,
    // so one sheet object can be redrawn for whichever chapter is chosen. The index in
    // pieceChapters is the chapter number.
    for (int c = 0; c < int(content.sheets.size()); ++c) {
        PopuPieceChapter::PieceChapters art;
        art.Id = c;
        for (const SheetPiece& p : content.sheets[c]) {
            art.sprPieces.push_back(p.sprite);
            art.positionItem.push_back({p.position.x, p.position.y, 0});
            art.sizeItem.push_back(p.size);
        }
        popup->pieceChapters.push_back(art);
    }

    GameObject* picture = PlaceUI(panel, "Picture", {0, 110}, {620, 620});
    picture->transform.localScale = {kSheetScale, kSheetScale, 1};
    // The first chapter's sheet decides how many slots there are and where their placeholders lie.
    // The conditional yields a temporary vector, which the const reference keeps alive to the end
    // of the function; with no sheets it is empty and no slot is built.
    const std::vector<SheetPiece>& places =
        content.sheets.empty() ? std::vector<SheetPiece>{} : content.sheets.front();
    for (int i = 0; i < int(places.size()); ++i) {
        PopuPieceChapter::Pieces slot;
        slot.Id = i;
        GameObject* root = PlaceUI(picture, "Piece" + std::to_string(i), {0, 0}, {620, 620});
        // A plain placeholder over the piece's own cell (its picture without the tabs' margin).
        GameObject* lock = PlaceUI(root, "LockItem", places[i].position,
                                   places[i].size - Vec2{kTabMargin, kTabMargin});
        auto* shape = lock->AddComponent<engine::Image>();
        shape->sprite = "button_grey";
        shape->raycastTarget = false;
        AddIcon(lock, "Lock", "icon_lock", {0, 0}, 90)->raycastTarget = false;
        GameObject* earned = PlaceUI(root, "UnlockItem", {0, 0}, {620, 620});
        GameObject* img = PlaceUI(earned, "Img", places[i].position, places[i].size);
        // The pivot is set before the position is given again, so the final placement is made with
        // the piece's own pivot.
        engine::RectTransform::Of(img)->pivot = places[i].pivot;
        engine::RectTransform::Of(img)->SetAnchoredPosition(places[i].position);
        slot.imgs = img->AddComponent<engine::Image>();
        slot.imgs->raycastTarget = false;
        // A slot starts locked and its image has no sprite yet; OnEnable gives one to the earned
        // pieces.
        earned->SetActive(false);
        slot.unlockItem = earned;
        slot.lockItem = lock;
        popup->pieces.push_back(slot);
    }
    popup->imgProgress = AddProgress(panel, "Progress", {0, -290}, {600, 56}, kGreen);
    popup->txtamountPices = AddLightLabel(panel, "TxtAmount", "0/6", {0, -290}, {300, 56}, 42);
    AddPanelText(panel, "TxtInfo", "Win levels to earn the missing pieces!", {0, -380}, {800, 70},
                 40);
    engine::Button* go = AddPrimaryButton(panel, "ButtonGo", "Play", {0, -510});
    BindClick(go, popup, &PopuPieceChapter::GoClick);
    GameObject* close = AddCloseButton(panel, {kSheetPanel.x / 2 - 70, kSheetPanel.y / 2 - 150});
    BindClick(close->GetComponent<engine::Button>(), popup, &PopuPieceChapter::ExitDialog);
    return parts.popup;
}

// Passes the builder functions themselves, without calling them.
void RegisterPieceTemplates() {
    engine::Resources::Register("Popups/PopupPieceCollection", BuildPopupPieceCollection);
    engine::Resources::Register("Popups/PopupPieceChapter", BuildPopupPieceChapter);
}

// Clears the popups' Instance pointers without destroying any object, so CurrentId answers 0 until
// another collection wakes.
void ResetPieceStatics() {
    PopuPieceCollection::ResetStatics();
    PopuPieceChapter::ResetStatics();
    ButtonPieces::ResetStatics();
}

}  // namespace game
