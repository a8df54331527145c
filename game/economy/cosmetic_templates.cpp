#include "game/economy/cosmetic_templates.h"

#include <string>

#include "engine/core/world.h"
#include "engine/render/skeleton_animation.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/button_sound_click.h"
#include "game/core/popup_init.h"
#include "game/core/popup_look.h"
#include "game/economy/brush_item.h"
#include "game/economy/item_skin.h"
#include "game/economy/popup_claim_skin.h"
#include "game/economy/popup_claim_sticker.h"
#include "game/economy/reward_content.h"
#include "game/economy/reward_looks.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using rewardlook::AddCloseButton;
using rewardlook::Tinted;

constexpr Vec2 kSkinCard{270, 360};
constexpr Vec2 kStickerCard{200, 200};
constexpr const char* kDoneTint = "#DFF5E4";

// A small button with a label (and an icon before it) that fills most of a card's width.
engine::Button* AddCardButton(GameObject* card, const std::string& name, const char* sprite,
                              const std::string& label, Vec2 at, Vec2 size) {
    GameObject* obj = PlaceUI(card, name, at, size);
    obj->AddComponent<engine::Image>()->sprite = sprite;
    AddLightLabel(obj, "Label", label, {0, 3}, size - Vec2{16, 10}, int(size.y * 0.5f));
    obj->AddComponent<ButtonSoundClick>();
    return obj->AddComponent<engine::Button>();
}

GameObject* AddLock(GameObject* card, Vec2 size, engine::Text** text) {
    GameObject* lock = PlaceUI(card, "Lock", {0, 0}, size);
    Tinted(lock, "Shade", "panel", {0, 0}, size, "#B8B8C8");
    AddIcon(lock, "Icon", "icon_lock", {0, size.y * 0.12f}, size.x * 0.4f)->raycastTarget = false;
    *text = AddPanelText(lock, "TxtLevelLock", "", {0, -size.y * 0.3f}, {size.x - 10, 50},
                         int(size.x * 0.13f), true);
    lock->SetActive(false);
    return lock;
}

}  // namespace

GameObject* BuildItemFemale(GameObject* parent) {
    engine::BuildScope scope;
    GameObject* card = PlaceUI(parent, "ItemFemale", {0, 0}, kSkinCard);
    auto* item = card->AddComponent<ItemSkin>();
    item->imgBg = card->AddComponent<engine::Image>();
    item->imgBg->sprite = "panel";
    item->sprDone = "panel";

    GameObject* anim = PlaceUI(card, "Anim", {0, 40}, {220, 220});
    anim->AddComponent<engine::SkeletonAnimation>()->skeletonName = "girl";
    item->imgAnim = AddIcon(anim, "Head", PopupClaimSkin::HeadSprite(0), {0, 0}, 210);
    item->imgAnim->raycastTarget = false;
    item->anim = anim;

    engine::Button* buy =
        AddCardButton(card, "ButtonBuy", "button_green", "", {0, -125}, {230, 80});
    GameObject* buyObj = buy->gameObject();
    item->imgIcon = AddIcon(buyObj, "Icon", "icon_coin", {-70, 3}, 56);
    item->imgIcon->raycastTarget = false;
    item->txtBuy = buyObj->Find("Label")->GetComponent<engine::Text>();
    engine::RectTransform::Of(item->txtBuy->gameObject())->SetAnchoredPosition({24, 3});
    BindClick(buy, item, &ItemSkin::BuyPlayer);
    item->buttonBuy = buyObj;

    engine::Button* use =
        AddCardButton(card, "ButtonUse", "button_orange", "Use", {0, -125}, {230, 80});
    BindClick(use, item, &ItemSkin::SelectPlayer);
    item->btnUse = use->gameObject();
    item->btnUse->SetActive(false);

    GameObject* done = PlaceUI(card, "BuyDone", {0, -125}, {230, 80});
    AddIcon(done, "Tick", "icon_check", {-70, 0}, 64)->raycastTarget = false;
    AddPanelText(done, "TxtDone", "In use", {30, 0}, {150, 60}, 36, true);
    done->SetActive(false);
    item->buyDone = done;

    item->playerLock = AddLock(card, kSkinCard, &item->txtLevelLock);
    return card;
}

GameObject* BuildItemSticker(GameObject* parent) {
    engine::BuildScope scope;
    GameObject* card = PlaceUI(parent, "ItemSticker", {0, 0}, kStickerCard);
    auto* item = card->AddComponent<BrushItem>();
    item->imgBg = card->AddComponent<engine::Image>();
    item->imgBg->sprite = "panel";
    item->sprDone = "panel";
    item->icon = AddIcon(card, "Icon", "sticker_00", {0, 28}, 110);
    item->icon->raycastTarget = false;

    GameObject* use = PlaceUI(card, "BarUse", {0, -62}, {170, 60});
    engine::Button* useButton =
        AddCardButton(use, "ButtonUse", "button_orange", BrushItem::kEquip, {0, 0}, {170, 60});
    item->btnUse = useButton->gameObject()->GetComponent<engine::Image>();
    item->txtUse = useButton->gameObject()->Find("Label")->GetComponent<engine::Text>();
    BindClick(useButton, item, &BrushItem::UsedItem);
    item->barUse = use;

    GameObject* unlock = PlaceUI(card, "BarUnlock", {0, -62}, {170, 60});
    engine::Button* buy = AddCardButton(unlock, "ButtonBuy", "button_green", "", {0, 0}, {170, 60});
    AddIcon(buy->gameObject(), "Icon", "icon_coin", {-48, 2}, 44)->raycastTarget = false;
    auto* price = buy->gameObject()->Find("Label")->GetComponent<engine::Text>();
    price->text = std::to_string(Rewards().brushes.size() > 1 ? Rewards().brushes[1].cost : 0);
    engine::RectTransform::Of(price->gameObject())->SetAnchoredPosition({18, 3});
    BindClick(buy, item, &BrushItem::BuyBrush);
    unlock->SetActive(false);
    item->barUnlock = unlock;

    GameObject* done =
        PlaceUI(card, "Done", {kStickerCard.x / 2 - 30, kStickerCard.y / 2 - 30}, {56, 56});
    AddIcon(done, "Tick", "icon_check", {0, 0}, 56)->raycastTarget = false;
    done->SetActive(false);
    item->done = done;

    item->barLockLevel = AddLock(card, kStickerCard, &item->txtLevelLock);
    return card;
}

GameObject* BuildPopupClaimSticker(GameObject* parent) {
    engine::BuildScope scope;
    constexpr Vec2 kPanel{860, 900};
    PopupParts parts = BuildPopupFrame(parent, "PopupClaimSticker", "New Stickers", kPanel);
    GameObject* panel = parts.panel;
    auto* popup = parts.popup->AddComponent<PopupClaimSticker>();
    engine::Image* icons[3];
    for (int i = 0; i < 3; ++i) {
        GameObject* slot =
            PlaceUI(panel, "Sticker" + std::to_string(i + 1), {float(i - 1) * 240, 90}, {210, 210});
        Tinted(slot, "Card", "panel", {0, 0}, {210, 210}, nullptr);
        icons[i] = AddIcon(slot, "Icon", "sticker_00", {0, 0}, 150);
        icons[i]->raycastTarget = false;
    }
    popup->icon1 = icons[0];
    popup->icon2 = icons[1];
    popup->icon3 = icons[2];
    AddPanelText(panel, "TxtInfo", "Draw your paths with them!", {0, -90}, {760, 80}, 44);
    rewardlook::AddActionButton(panel, "ButtonClaim", "Claim", {0, -260}, "", popup,
                                &PopupClaimSticker::Claim);
    return parts.popup;
}

GameObject* BuildPopupBrush(GameObject* parent) {
    engine::BuildScope scope;
    // Four columns of the fourteen cards, as tall as they need under the gold counter.
    constexpr int kColumns = 4;
    constexpr float kSpacing = 16;
    constexpr int kRows = (RewardContent::kBrushes + kColumns - 1) / kColumns;
    constexpr Vec2 kGrid{kColumns * kStickerCard.x + (kColumns - 1) * kSpacing,
                         kRows * kStickerCard.y + (kRows - 1) * kSpacing};
    constexpr Vec2 kPanel{940, kGrid.y + 292};
    PopupParts parts = BuildPopupFrame(parent, "PopupBrush", "Brushes", kPanel);
    GameObject* panel = parts.panel;
    if (engine::Resources::Has("UI/ButtonGold")) {
        GameObject* gold = engine::Instantiate(engine::Resources::Load("UI/ButtonGold"), panel);
        engine::RectTransform::Of(gold)->SetAnchoredPosition({-260, kPanel.y / 2 - 150});
    }
    GameObject* grid = PlaceUI(panel, "Brushes", {0, kPanel.y / 2 - 220 - kGrid.y / 2}, kGrid);
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = kStickerCard;
    layout->spacing = {kSpacing, kSpacing};
    layout->constraintCount = kColumns;
    layout->childAlignment = engine::LayoutAlign::Center;
    const engine::Prefab card = BuildItemSticker;
    for (int i = 0; i < RewardContent::kBrushes; ++i) {
        GameObject* made = engine::Instantiate(card, grid);
        if (auto* item = made->GetComponent<BrushItem>()) item->SetData(i, "");
    }
    AddCloseButton(panel, kPanel, parts.init, &PopupInit::ExitDialog);
    return parts.popup;
}

void RegisterCosmeticTemplates() {
    engine::Resources::Register("Items/ItemFemale", BuildItemFemale);
    engine::Resources::Register("Items/ItemSticker", BuildItemSticker);
    engine::Resources::Register("Popups/PopupClaimSticker", BuildPopupClaimSticker);
    engine::Resources::Register("Popups/PopupBrush", BuildPopupBrush);
}

}  // namespace game
