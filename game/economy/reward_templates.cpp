/*
 * Builds the reward popups and their round menu buttons as object trees in code, and hands each
 * popup component the objects it drives. A popup builder makes the shared frame, adds its
 * component, then fills the panel and binds the buttons to the component's methods. Amounts are
 * taken from Rewards() while building, so a table set later does not change the texts of a popup
 * already built. RegisterRewardTemplates ties the popup builders to their resource paths, while
 * the menu buttons are built by direct calls. ResetRewardStatics clears the state these classes
 * keep outside their objects.
 */
#include "game/economy/reward_templates.h"

#include <string>

#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/render/skeleton_animation.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/button_sound_click.h"
#include "game/core/flow_ui.h"
#include "game/core/popup_init.h"
#include "game/core/popup_look.h"
#include "game/economy/button_daily_reward.h"
#include "game/economy/button_reward_streal.h"
#include "game/economy/button_shop.h"
#include "game/economy/popup_claim_skin.h"
#include "game/economy/popup_daily_reward.h"
#include "game/economy/popup_reward_streal.h"
#include "game/economy/popup_shop.h"
#include "game/economy/reward_content.h"
#include "game/economy/reward_looks.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using rewardlook::AddActionButton;
using rewardlook::AddCloseButton;
using rewardlook::AddTextLink;
using rewardlook::Tinted;

constexpr const char* kGold = "#FFC93C";
constexpr const char* kGreen = "#36C46A";
constexpr const char* kGrey = "#B8B8C8";
constexpr Vec2 kDayCard{250, 280};
constexpr Vec2 kWeekCard{790, 240};

// Coins that burst from a card and fly to the gold counter's icon: the effect's first child.
GameObject* AddCoinEffect(GameObject* card) {
    GameObject* effect = PlaceUI(card, "CoinEffect", {0, 0}, {10, 10});
    // Must stay the first child of the effect, since AimCoins and BurstCoins look for the particle
    // system there.
    GameObject* coins = engine::CreateUIObject("Coins", effect);
    auto* particles = coins->AddComponent<engine::ParticleSystem>();
    particles->sprite = "icon_coin";
    // The particles wait for BurstCoins to call Play; otherwise showing the effect could start
    // them before they have a target.
    particles->playOnAwake = false;
    particles->burstCount = 10;
    particles->startLifetime = 1.0f;
    particles->startSpeed = 600;
    particles->startSize = 60;
    particles->spawnRadius = 60;
    // Runs on unscaled time, so the coins still fly while the game's time scale is 0.
    particles->useUnscaledTime = true;
    particles->sortingOrder = 1;
    effect->SetActive(false);
    return effect;
}

// One calendar day or streak step: a highlight frame behind, the closed and opened looks, its
// title, its gold and the tick of a claimed day.
ItemDaily AddCard(GameObject* parent, const std::string& name, const std::string& title, Vec2 at,
                  Vec2 size, int gold, bool skin) {
    // Id stays 0 until the caller numbers the card, and effect, tick and coinday7 stay null, so
    // code that uses those three must check them.
    ItemDaily item;
    GameObject* card = PlaceUI(parent, name, at, size);
    // Built before the two looks so that it lies behind them. The extra 28 leaves a 14 wide rim
    // showing on each side of the card.
    item.line = Tinted(card, "Line", "panel", {0, 0}, size + Vec2{28, 28}, kGold)->gameObject();
    // The closed and opened looks have the same place and size, and both are active when built;
    // the opened one lies on top until one of them is hidden.
    item.lockItem = Tinted(card, "Lock", "panel", {0, 0}, size, nullptr)->gameObject();
    item.unlockItem = Tinted(card, "Unlock", "panel", {0, 0}, size, kGrey)->gameObject();
    // Half the height, so texts can hang from the edges: on a 280 high day card the title sits at
    // 98 and the amount at -96.
    const float top = size.y / 2;
    AddPanelText(card, "TxtDay", title, {0, top - 42}, {size.x - 20, 60}, 40, true);
    // True for the week card (790 is more than 2 * 240) and false for a day card (250 against 2 *
    // 280), so the layout follows from the size alone.
    const bool wide = size.x > size.y * 2;
    // The week's last day lays out in a row: coin, amount, gift.
    const Vec2 coinAt = wide ? Vec2{-220, -20} : Vec2{0, 0};
    AddIcon(card, "Coin", "icon_coin", coinAt, wide ? 130 : 110)->raycastTarget = false;
    if (skin)
        AddIcon(card, "Skin", "icon_gift", wide ? Vec2{210, -20} : Vec2{78, 48}, wide ? 130 : 66)
            ->raycastTarget = false;
    item.txtReward =
        AddPanelText(card, "TxtReward", std::to_string(gold),
                     wide ? Vec2{-10, -20} : Vec2{0, -top + 44}, {260, 70}, wide ? 72 : 48, true);
    // Set off from the coin's centre by {50, -40}, so the tick marks the coin's lower right in
    // both layouts. It stays inactive until PlayPass shows it.
    item.anim = PlaceUI(card, "Anim", coinAt + Vec2{50, -40}, {76, 76});
    item.anim->AddComponent<engine::SkeletonAnimation>()->skeletonName = "reward_day";
    AddIcon(item.anim, "Tick", "icon_check", {0, 0}, 76)->raycastTarget = false;
    item.anim->SetActive(false);
    item.coinEffect = AddCoinEffect(card);
    item.reward1 = gold;
    // Only a flag that the day also gives a skin; it does not say which one.
    item.reward2 = skin ? 1 : 0;
    return item;
}

// A primary button made wider for a longer label, its icon kept at the right end.
void Widen(engine::Button* button, float width) {
    GameObject* obj = button->gameObject();
    auto* rect = engine::RectTransform::Of(obj);
    rect->sizeDelta = {width, rect->sizeDelta.y};
    if (GameObject* icon = obj->Find("Icon")) {
        auto* iconRect = engine::RectTransform::Of(icon);
        // The icon's width plus 24 is kept free at the right. With a width of 540 and an icon 60
        // wide, room is 84: the icon's centre goes to 216 and the label becomes 416 wide, centred
        // at -42. The label then ends at 166 and the icon starts at 186, so they do not touch. A
        // button without an icon keeps its label as it was.
        const float room = iconRect->sizeDelta.x + 24;
        iconRect->SetAnchoredPosition({width / 2 - room / 2 - 12, iconRect->anchoredPosition().y});
        if (GameObject* label = obj->Find("Label")) {
            auto* labelRect = engine::RectTransform::Of(label);
            labelRect->sizeDelta = {width - 40 - room, labelRect->sizeDelta.y};
            labelRect->SetAnchoredPosition({-room / 2, labelRect->anchoredPosition().y});
        }
    }
}

// Starts empty and hidden; the popup gets it as txtTime and has to fill and show it.
engine::Text* AddWaitText(GameObject* panel, Vec2 at) {
    engine::Text* t = AddPanelText(panel, "TxtTime", "", at, {760, 150}, 48, true);
    t->gameObject()->SetActive(false);
    return t;
}

// A round menu button: its glyph, its badge at the top right, its FlowUI.
engine::Button* AddRoundRewardButton(GameObject* parent, const char* name, const char* glyph,
                                     const char* label, int level,
                                     TimedRewardButton* (*add)(GameObject*)) {
    // Built at {0, 0}, so placing the button is left to the caller, which gets it back without a
    // listener.
    GameObject* obj = PlaceUI(parent, name, {0, 0}, {150, 150});
    obj->AddComponent<engine::Image>()->sprite = "button_round";
    AddIcon(obj, "Glyph", glyph, {0, 8}, 96)->raycastTarget = false;
    AddLightLabel(obj, "Label", label, {0, -70}, {220, 50}, 34);
    engine::Image* badge = AddIcon(obj, "Notif", "badge", {52, 52}, 54);
    badge->raycastTarget = false;
    obj->AddComponent<FlowUI>()->level = level;
    // The function passed in decides which timed button class is added. It is handled here only
    // through the base class, which is enough to give it the badge it uses as notif.
    TimedRewardButton* timer = add(obj);
    timer->notif = badge->gameObject();
    obj->AddComponent<ButtonSoundClick>();
    return obj->AddComponent<engine::Button>();
}

// Gives the different button classes one function signature, so AddRoundRewardButton can take any
// of them as a plain function pointer. T must derive from TimedRewardButton.
template <class T>
TimedRewardButton* AddTimer(GameObject* obj) {
    return obj->AddComponent<T>();
}

}  // namespace

GameObject* BuildPopupDailyReward(GameObject* parent) {
    engine::BuildScope scope;
    constexpr Vec2 kPanel{900, 1460};
    PopupParts parts = BuildPopupFrame(parent, "PopupDailyReward", "Daily Reward", kPanel);
    GameObject* panel = parts.panel;
    auto* popup = parts.popup->AddComponent<PopupDailyReward>();

    // Indexed below without a check, which relies on the table having exactly kDays entries; both
    // the loader and RewardContent::Empty() see to that.
    const RewardContent& rewards = Rewards();
    GameObject* days = PlaceUI(panel, "Days", {0, 110}, {820, 940});
    for (int i = 0; i < RewardContent::kDays; ++i) {
        const DailyDay& d = rewards.daily[std::size_t(i)];
        // Days 1 to 6 fill two rows of three, and the last day gets the wide card below them. Day
        // 1 (i = 0) lands at {-272, 300} and day 5 (i = 4) at {0, 0}. A step of 272 between cards
        // 250 wide leaves 22, room for the highlight's 14 wide rim.
        const bool week = i == RewardContent::kDays - 1;
        const Vec2 at =
            week ? Vec2{0, -330} : Vec2{float(i % 3 - 1) * 272, 300 - float(i / 3) * 300};
        ItemDaily item =
            AddCard(days, "Day" + std::to_string(i + 1), "Day " + std::to_string(i + 1), at,
                    week ? kWeekCard : kDayCard, d.gold, d.skin > 0);
        // Ids count from 1 like the titles, while the table is indexed from 0: Id 7 belongs to
        // daily[6].
        item.Id = i + 1;
        popup->listDailyReward.push_back(item);
    }

    // Covers part of the same area as the video button below, so showing both at once would put
    // the text over the button.
    popup->txtTime = AddWaitText(panel, {0, -520});
    engine::Button* video = AddActionButton(panel, "ButtonClaimVideo", "Claim x2", {0, -480},
                                            "icon_video", popup, &PopupDailyReward::ClaimRewardX2);
    // Must come after AddActionButton, as Widen moves the icon and label that call has made.
    Widen(video, 540);
    popup->btnClaimVideo = video->gameObject();
    // The plain claim: a text link under the advert, shown a moment after opening.
    GameObject* normal = AddTextLink(panel, "ButtonClaimNormal", "Claim", {0, -620}, {360, 90}, 48,
                                     popup, &PopupDailyReward::ClaimReward);
    normal->SetActive(false);
    popup->btnClaimNormal = normal;

    // Kept in the popup, unlike the close buttons of the other popups here, so its component can
    // reach the button later.
    popup->btnX = AddCloseButton(panel, kPanel, popup, &PopupDailyReward::ExitDialog);
    return parts.popup;
}

GameObject* BuildPopupRewardStreal(GameObject* parent) {
    engine::BuildScope scope;
    constexpr Vec2 kPanel{900, 1000};
    PopupParts parts = BuildPopupFrame(parent, "PopupRewardStreal", "Reward Streak", kPanel);
    GameObject* panel = parts.panel;
    auto* popup = parts.popup->AddComponent<PopupRewardStreal>();

    AddPanelText(panel, "TxtInfo", "Watch videos in a row\nfor more gold!", {0, 280}, {760, 140},
                 44);
    // The same rule as for the days: streak must have exactly kStreakSteps entries, as the loop
    // does not check.
    const RewardContent& rewards = Rewards();
    for (int i = 0; i < RewardContent::kStreakSteps; ++i) {
        ItemDaily item =
            AddCard(panel, "Step" + std::to_string(i + 1), "Step " + std::to_string(i + 1),
                    {float(i - 1) * 272, 20}, kDayCard, rewards.streak[std::size_t(i)], false);
        item.Id = i + 1;
        popup->listDailyReward.push_back(item);
    }
    popup->txtTime = AddWaitText(panel, {0, -190});
    // Kept as a Button, where the daily popup keeps the button's GameObject, so SetUsable can be
    // called on it directly.
    popup->btnClaimVideo = AddActionButton(panel, "ButtonClaimVideo", "Claim", {0, -330},
                                           "icon_video", popup, &PopupRewardStreal::ClaimRewardX2);

    AddCloseButton(panel, kPanel, popup, &PopupRewardStreal::ExitDialog);
    return parts.popup;
}

GameObject* BuildPopupShop(GameObject* parent) {
    engine::BuildScope scope;
    constexpr Vec2 kPanel{860, 1000};
    PopupParts parts = BuildPopupFrame(parent, "PopupShop", "Shop", kPanel);
    GameObject* panel = parts.panel;
    auto* popup = parts.popup->AddComponent<PopupShop>();

    // Parent of the whole offer including its button, so hiding btnGoldFree hides everything in
    // it. Places inside count from the offer's centre: the claim button at -400 is at -350 on the
    // panel, below the card, whose lower edge is at -280 within the offer.
    GameObject* offer = PlaceUI(panel, "FreeGold", {0, 50}, {700, 560});
    popup->btnGoldFree = offer;
    Tinted(offer, "Card", "panel", {0, 0}, {700, 560}, "#FFE9A8");
    AddPanelText(offer, "TxtTitle", "Free Gold", {0, 210}, {600, 80}, 56, true);
    Tinted(offer, "Glow", "effect_glow", {0, 50}, {320, 320}, kGold);
    AddIcon(offer, "Coin", "icon_coin", {0, 50}, 190)->raycastTarget = false;
    AddPanelText(offer, "TxtAmount", "+" + std::to_string(Rewards().shopFreeGold), {0, -90},
                 {400, 80}, 60, true);
    AddPanelText(offer, "TxtInfo", "Every 24 hours", {0, -165}, {500, 60}, 38);
    // The free-gold button is the control's third child.
    engine::Button* claim = AddActionButton(offer, "ButtonClaim", PopupShop::kClaimLabel, {0, -400},
                                            "", popup, &PopupShop::FreeGoldClick);
    popup->btnClaim = claim;
    // Needs the button's child to be called "Label"; the result of Find is used unchecked, so a
    // rename there would crash here.
    popup->txtGoldFree = claim->gameObject()->Find("Label")->GetComponent<engine::Text>();

    AddCloseButton(panel, kPanel, popup, &PopupShop::ExitDialog);
    return parts.popup;
}

GameObject* BuildPopupClaimSkin(GameObject* parent) {
    engine::BuildScope scope;
    constexpr Vec2 kPanel{860, 1100};
    PopupParts parts = BuildPopupFrame(parent, "PopupClaimSkin", "New Skin", kPanel);
    GameObject* panel = parts.panel;
    auto* popup = parts.popup->AddComponent<PopupClaimSkin>();

    // Halo, gift and head share one centre and start hidden, leaving the popup to decide which is
    // seen when. The halo is made first so that it lies behind the other two.
    GameObject* halo = PlaceUI(panel, "Halo", {0, 140}, {520, 520});
    // Lets the halo be faded as a whole through one alpha, whatever pictures it holds.
    halo->AddComponent<engine::CanvasGroup>();
    Tinted(halo, "Glow", "effect_glow", {0, 0}, {520, 520}, kGold);
    halo->SetActive(false);
    popup->halo = halo;
    GameObject* gift = PlaceUI(panel, "AnimGift", {0, 140}, {320, 320});
    gift->AddComponent<engine::SkeletonAnimation>()->skeletonName = "gift";
    AddIcon(gift, "Box", "icon_gift", {0, 0}, 300)->raycastTarget = false;
    gift->SetActive(false);
    popup->animGift = gift;
    GameObject* girl = PlaceUI(panel, "AnimPlayer", {0, 140}, {360, 360});
    girl->AddComponent<engine::SkeletonAnimation>()->skeletonName = "girl";
    // Skin 1 is only the starting picture. The popup keeps the Image in imgPlayer, so the sprite
    // can be changed to another skin's.
    popup->imgPlayer = AddIcon(girl, "Head", PopupClaimSkin::HeadSprite(1), {0, 0}, 340);
    popup->imgPlayer->raycastTarget = false;
    girl->SetActive(false);
    popup->animPlayer = girl;

    // The free and the video button have the same place, label and action, so only one should be
    // active at a time. ButtonClaim takes no argument, so the tap itself does not tell it which of
    // the two was used.
    popup->btnClaimFree = AddActionButton(panel, "ButtonClaimFree", "Claim", {0, -250}, "", popup,
                                          &PopupClaimSkin::ButtonClaim)
                              ->gameObject();
    popup->btnClaimVideo = AddActionButton(panel, "ButtonClaimVideo", "Claim", {0, -250},
                                           "icon_video", popup, &PopupClaimSkin::ButtonClaim)
                               ->gameObject();
    popup->btnLoseIt = AddTextLink(panel, "ButtonLoseIt", "No, Thanks", {0, -400}, {420, 90}, 44,
                                   popup, &PopupClaimSkin::ExitDialog);
    return parts.popup;
}

engine::Button* BuildButtonDailyReward(GameObject* parent, int level) {
    engine::BuildScope scope;
    return AddRoundRewardButton(parent, "ButtonDailyReward", "icon_gift", "Daily", level,
                                AddTimer<ButtonDailyReward>);
}

engine::Button* BuildButtonShop(GameObject* parent, int level) {
    engine::BuildScope scope;
    return AddRoundRewardButton(parent, "ButtonShop", "icon_shop", "Shop", level,
                                AddTimer<ButtonShop>);
}

engine::Button* BuildButtonRewardStreal(GameObject* parent, int level) {
    engine::BuildScope scope;
    engine::Button* button = AddRoundRewardButton(parent, "ButtonRewardStreal", "icon_streak",
                                                  "Streak", level, AddTimer<ButtonRewardStreal>);
    // AddRoundRewardButton returns only the Button, so the component is fetched again by its own
    // class to bind its ShowPopup.
    BindClick(button, button->gameObject()->GetComponent<ButtonRewardStreal>(),
              &ButtonRewardStreal::ShowPopup);
    return button;
}

// Hands over the builders without calling them here, so the reward table is read when a popup is
// built. The paths are lookup keys and must match the text used to load a popup exactly.
void RegisterRewardTemplates() {
    engine::Resources::Register("Popups/PopupDailyReward", BuildPopupDailyReward);
    engine::Resources::Register("Popups/PopupRewardStreal", BuildPopupRewardStreal);
    engine::Resources::Register("Popups/PopupShop", BuildPopupShop);
    engine::Resources::Register("Popups/PopupClaimSkin", BuildPopupClaimSkin);
}

// Statics outlive the objects built above, so they have to be cleared separately. A reward class
// that gains its own ResetStatics must be added here too, or its old values carry over.
void ResetRewardStatics() {
    ButtonDailyReward::ResetStatics();
    ButtonShop::ResetStatics();
    ButtonRewardStreal::ResetStatics();
    PopupShop::ResetStatics();
    PopupClaimSkin::ResetStatics();
}

}  // namespace game
