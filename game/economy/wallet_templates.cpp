/*
 * Builds the gold counter and the two popups for missing gold and missing stars out of UI parts,
 * and registers each builder under a resource path. Each builder creates the objects, adds the
 * behaviour to the root, and then stores the children the behaviour works with in its fields.
 * Those fields are the only link between layout and behaviour here, so a part that is renamed or
 * replaced must still be assigned.
 */
#include "game/economy/wallet_templates.h"

#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/button_sound_click.h"
#include "game/core/popup_init.h"
#include "game/core/popup_look.h"
#include "game/economy/button_gold.h"
#include "game/economy/effect_gold.h"
#include "game/economy/popup_out_of_gold.h"
#include "game/economy/popup_out_of_stars.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr const char* kGold = "#FFC93C";
// The pill's width also places the coin, through iconAt in BuildButtonGold, so widening it moves
// the coin outwards.
constexpr Vec2 kCounterSize{300, 100};
constexpr float kCounterIcon = 120;
constexpr Vec2 kOutOfGoldPanel{860, 1000};
constexpr float kCloseButton = 110;

// The glow is tinted gold and takes no raycasts, so it cannot catch taps meant for something under
// it.
engine::Image* AddGlow(GameObject* parent, const char* name, Vec2 at, float size) {
    engine::Image* glow = AddIcon(parent, name, "effect_glow", at, size);
    glow->color = engine::Color::FromHex(kGold);
    glow->raycastTarget = false;
    return glow;
}

// Sparkles around the coin, shown one at a time.
void AddGlitter(GameObject* parent) {
    GameObject* glitter = PlaceUI(parent, "Glitter", {0, 0}, {kCounterIcon, kCounterIcon});
    auto* effect = glitter->AddComponent<EffectGold>();
    // Offsets from the coin's centre, one for each sparkle; the loop's count must match this
    // array's length.
    constexpr Vec2 kAt[] = {{-38, 36}, {40, 24}, {8, -42}};
    // The sizes shrink with the index: 44, 38 and 32.
    for (int i = 0; i < 3; ++i) {
        engine::Image* s = AddIcon(glitter, "Sparkle" + std::to_string(i), "effect_sparkle", kAt[i],
                                   44 - 6 * float(i));
        s->raycastTarget = false;
        // Each sparkle starts hidden, and the list order given to EffectGold is the creation
        // order.
        s->gameObject()->SetActive(false);
        effect->listEffects.push_back(s->gameObject());
    }
}

// Coins that burst from the popup and fly to the gold counter's icon.
GameObject* AddCoinBurst(GameObject* panel) {
    // The outer object is the switch that is hidden and returned, while the particles sit on a
    // child of it.
    GameObject* effect = PlaceUI(panel, "Effect", {0, 170}, {10, 10});
    GameObject* coins = engine::CreateUIObject("Coins", effect);
    auto* particles = coins->AddComponent<engine::ParticleSystem>();
    particles->sprite = "icon_coin";
    // The burst waits to be started by code instead of playing as soon as its object wakes.
    particles->playOnAwake = false;
    particles->burstCount = 14;
    particles->startLifetime = 1.1f;
    particles->startSpeed = 700;
    particles->startSize = 70;
    particles->spawnRadius = 90;
    // Unscaled time keeps the coins flying even when the game's time scale is zero.
    particles->useUnscaledTime = true;
    particles->sortingOrder = 1;
    effect->SetActive(false);
    return effect;
}

}  // namespace

GameObject* BuildButtonGold(GameObject* parent) {
    engine::BuildScope scope;
    GameObject* root = engine::CreateUIObject("ButtonGold", parent);
    root->GetComponent<engine::RectTransform>()->sizeDelta = kCounterSize;
    auto* pill = root->AddComponent<engine::Image>();
    pill->sprite = "panel";
    pill->raycastTarget = false;  // a figure, not a button: taps go to what lies below
    auto* counter = root->AddComponent<ButtonGold>();

    // Puts the coin's centre 10 units inside the pill's left edge: -300 / 2 + 10 = -140, so the
    // 120 wide coin reaches out to -200.
    const Vec2 iconAt{-kCounterSize.x / 2 + 10, 0};
    // Created before the icon at the same spot, so the coin is drawn over its glow.
    engine::Image* glow = AddGlow(root, "Effect", iconAt, 260);
    counter->effect = glow->gameObject();
    // The glow starts dark; the counter holds the pointer and can light it when the gold changes.
    counter->effect->SetActive(false);
    engine::Image* icon = AddIcon(root, "IconGold", "icon_coin", iconAt, kCounterIcon);
    icon->raycastTarget = false;
    counter->iconGold = icon->gameObject();
    // The sparkles are children of the icon, so they move and hide together with the coin.
    AddGlitter(counter->iconGold);

    // A plain integer: the count sequences read it back.
    counter->txtGold = AddPanelText(root, "TxtGold", "0", {40, 2}, {200, 90}, 56, true);
    return root;
}

GameObject* BuildPopupOutOfGold(GameObject* parent) {
    engine::BuildScope scope;
    PopupParts parts = BuildPopupFrame(parent, "PopupOutOfGold", "Need More Gold", kOutOfGoldPanel);
    GameObject* panel = parts.panel;
    auto* popup = parts.popup->AddComponent<PopupOutOfGold>();

    // A heap of coins in a glow.
    GameObject* heap = PlaceUI(panel, "Coins", {0, 190}, {420, 260});
    // The glow comes first and the larger middle coin last, because later siblings are drawn on
    // top of earlier ones.
    AddGlow(heap, "Glow", {0, 0}, 380);
    AddIcon(heap, "Coin0", "icon_coin", {-95, -30}, 130);
    AddIcon(heap, "Coin1", "icon_coin", {95, -30}, 130);
    AddIcon(heap, "Coin2", "icon_coin", {0, 30}, 160);

    // Starts with the text for a shortfall of 0; the popup keeps the pointer so that the real
    // figure can replace it.
    popup->txtGold = AddPanelText(panel, "TxtGold", PopupOutOfGold::MissingText(0), {0, -10},
                                  {800, 100}, 50, true);
    AddPanelText(panel, "TxtInfo", "Watch a video for free gold!", {0, -95}, {760, 80}, 42);

    // The "+300" is fixed text, so it has to be changed by hand whenever the amount that
    // ClaimVideo gives changes.
    engine::Button* video = AddPrimaryButton(panel, "ButtonVideo", "+300", {0, -230}, "icon_video");
    BindClick(video, popup, &PopupOutOfGold::ClaimVideo);

    engine::Button* shop = AddSecondaryButton(panel, "ButtonShop", "Shop", {0, -400});
    BindClick(shop, popup, &PopupOutOfGold::PopupShop);
    // This button and the locked one below share the spot {0, -400}, so one of them has to be
    // hidden for the other to be seen. The popup gets both pointers for that.
    popup->btnShop = shop->gameObject();
    // Before the shop opens its button is grey and locked; a press does nothing.
    GameObject* locked = PlaceUI(panel, "ButtonShopLocked", {0, -400}, popuplook::kButtonSize);
    locked->AddComponent<engine::Image>()->sprite = "button_grey";
    AddLightLabel(locked, "Label", "Shop", {-40, 7}, {240, 120}, 60);
    AddIcon(locked, "Icon", "icon_lock", {120, 7}, 80)->raycastTarget = false;
    popup->btnShopLocked = locked;

    // The offset is taken from the panel's half size: 860 / 2 - 70 = 360 across and 1000 / 2 - 150
    // = 350 up, so the button follows the corner if the panel is resized.
    GameObject* close =
        PlaceUI(panel, "ButtonClose", {kOutOfGoldPanel.x / 2 - 70, kOutOfGoldPanel.y / 2 - 150},
                {kCloseButton, kCloseButton});
    close->AddComponent<engine::Image>()->sprite = "button_round";
    AddIcon(close, "Icon", "icon_close", {0, 3}, kCloseButton * 0.55f)->raycastTarget = false;
    close->AddComponent<ButtonSoundClick>();
    // Closing goes to the frame's PopupInit, not to PopupOutOfGold as the other two buttons do.
    BindClick(close->AddComponent<engine::Button>(), parts.init, &PopupInit::ExitDialog);
    popup->btnX = close;

    popup->effect = AddCoinBurst(panel);
    return parts.popup;
}

GameObject* BuildPopupOutOfStars(GameObject* parent) {
    engine::BuildScope scope;
    PopupParts parts = BuildPopupFrame(parent, "PopupOutOfStars", "More Stars Needed", {860, 900});
    GameObject* panel = parts.panel;
    auto* popup = parts.popup->AddComponent<PopupOutOfStars>();

    GameObject* star = PlaceUI(panel, "Star", {0, 170}, {300, 260});
    AddGlow(star, "Glow", {0, 0}, 340);
    AddIcon(star, "Icon", "icon_star", {0, 0}, 200);
    // Also starts at a shortfall of 0, with the pointer kept for the real count.
    popup->txtStars =
        AddPanelText(panel, "TxtStars", PopupOutOfStars::MissingText(0), {0, -60}, {720, 180}, 50);
    engine::Button* ok = AddPrimaryButton(panel, "ButtonOK", "OK", {0, -290});
    BindClick(ok, popup, &PopupOutOfStars::ExitDialog);
    return parts.popup;
}

// Must run before anything asks for these paths; the strings are the keys the builders are found
// by.
void RegisterWalletTemplates() {
    engine::Resources::Register("UI/ButtonGold", BuildButtonGold);
    engine::Resources::Register("Popups/PopupOutOfGold", BuildPopupOutOfGold);
    engine::Resources::Register("Popups/PopupOutOfStars", BuildPopupOutOfStars);
}

}  // namespace game
