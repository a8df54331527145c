/*
 * Builds the victory and lose popups from code and registers the builders under their resource
 * paths. Each builder makes the frame, adds the popup component, fills the panel, hands the
 * created objects to the component's fields and binds the clicks. Objects start in the state the
 * popup's own code expects: backdrops and celebrations inactive, entrance buttons at scale 0.
 * Array positions matter, since backdrops and celebrations are handed over and picked by index.
 */
#include "game/economy/result_popup_templates.h"

#include <array>
#include <functional>

#include "engine/core/world.h"
#include "engine/render/skeleton_animation.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/button_sound_click.h"
#include "game/core/popup_look.h"
#include "game/economy/popup_lose.h"
#include "game/economy/popup_victory.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr const char* kGold = "#FFC93C";
constexpr Vec2 kVictoryPanel{860, 1140};
constexpr float kRoundButton = 150;
// The gold icon rests at 0.6 of its drawn size; the count-up shakes it from there.
constexpr float kIconGoldRest = 0.6f;
constexpr Vec2 kBadgeAt{175, 55};
constexpr float kBadgeSize = 96;

// One tint per chapter group for the glow behind the popup's art.
struct Backdrop {
    const char* name;
    const char* tint;
};
// Row order is the group order: entry 0 for chapters 0 and 1, entries 1 to 4 for chapters 2 to 5.
// The builder copies entries to fields by index, so a moved row would tint the wrong chapter.
constexpr std::array<Backdrop, 5> kVictoryBackdrops{{{"AnimChap12", "#FFE27A"},
                                                     {"AnimChap3", "#FFB3D1"},
                                                     {"AnimChap4", "#9FD8FF"},
                                                     {"AnimChap5", "#FFB27A"},
                                                     {"AnimChap6", "#B6F0A0"}}};
constexpr std::array<Backdrop, 5> kLoseBackdrops{{{"AnimChap1", "#C9C3E6"},
                                                  {"AnimChap3", "#E6C3D6"},
                                                  {"AnimChap4", "#BFD6E6"},
                                                  {"AnimChap5", "#E6CFC3"},
                                                  {"AnimChap6", "#C8E6C3"}}};

// Inactive glows at `position`, in the order of the table.
std::array<GameObject*, 5> AddBackdrops(GameObject* panel, const std::array<Backdrop, 5>& table,
                                        const char* sprite, Vec2 position, Vec2 size) {
    std::array<GameObject*, 5> out{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        // AddIcon takes a single size, so the width goes in first and the next line sets both
        // sides; the lose popup's cloud is 340 by 193.
        engine::Image* glow = AddIcon(panel, table[i].name, sprite, position, size.x);
        glow->rectTransform()->sizeDelta = size;
        glow->color = engine::Color::FromHex(table[i].tint);
        glow->raycastTarget = false;
        out[i] = glow->gameObject();
        out[i]->SetActive(false);
    }
    return out;
}

// At scale 0 the object is active but not visible; it appears only once an entrance tween brings
// it to 1.
void StartSmall(GameObject* obj) {
    obj->transform.localScale = {0, 0, 0};
}

// The win celebration of one character: its emblem, with sparkles from the second chapter on.
GameObject* AddCelebration(GameObject* panel, const char* name, const char* emblem,
                           bool laterChapter) {
    // Left of the gold figure, under the stars.
    GameObject* obj = PlaceUI(panel, name, {-300, 80}, {200, 200});
    if (laterChapter) {
        AddIcon(obj, "SparkleLeft", "effect_sparkle", {-75, 65}, 70)->raycastTarget = false;
        AddIcon(obj, "SparkleRight", "effect_sparkle", {80, -55}, 55)->raycastTarget = false;
    }
    AddIcon(obj, "Emblem", emblem, {0, 0}, 160)->raycastTarget = false;
    // Hidden until Reveal picks one by winner and chapter.
    obj->SetActive(false);
    return obj;
}

}  // namespace

GameObject* BuildPopupVictory(GameObject* parent) {
    engine::BuildScope scope;
    PopupParts parts = BuildPopupFrame(parent, "PopupVictory", "Level Complete!", kVictoryPanel);
    GameObject* panel = parts.panel;
    auto* popup = parts.popup->AddComponent<PopupVictory>();

    const auto backdrops =
        AddBackdrops(panel, kVictoryBackdrops, "effect_glow", {0, 300}, {560, 560});
    popup->animChap12 = backdrops[0];
    popup->animChap3 = backdrops[1];
    popup->animChap4 = backdrops[2];
    popup->animChap5 = backdrops[3];
    popup->animChap6 = backdrops[4];

    GameObject* stars = PlaceUI(panel, "Stars", {0, 300}, {700, 240});
    AddIcon(stars, "Star0", "icon_star", {-210, -10}, 150);
    AddIcon(stars, "Star1", "icon_star", {0, 30}, 190);
    AddIcon(stars, "Star2", "icon_star", {210, -10}, 150);
    popup->animWin = stars->AddComponent<engine::SkeletonAnimation>();
    // Has to match the name registered in RegisterResultPopupTemplates, which holds the start and
    // idle animations that PopupVictory::Start plays.
    popup->animWin->skeletonName = "popup_win";

    struct Celebration {
        const char* name;
        const char* emblem;
    };
    constexpr std::array<Celebration, 3> kCharacters{{{"Girl", "emblem_girl"},
                                                      {"BookBoy", "emblem_bookboy"},
                                                      {"FootballBoy", "emblem_footballboy"}}};
    // The two loops fix the order Reveal counts on: girl first, girl later, book boy first and so
    // on. Winner 2 in a later chapter gives 2 * 1 + 1 = 3, which is BookBoyLater.
    for (const Celebration& c : kCharacters) {
        for (bool later : {false, true}) {
            const std::string name = std::string("Anim") + c.name + (later ? "Later" : "First");
            popup->anim.push_back(AddCelebration(panel, name.c_str(), c.emblem, later));
        }
    }

    // The figure stays a plain integer: the count-up reads it back.
    GameObject* gold = PlaceUI(panel, "Gold", {50, 80}, {500, 130});
    engine::Image* glow = AddIcon(gold, "Effect", "effect_glow", {0, 0}, 420);
    glow->color = engine::Color::FromHex(kGold);
    glow->raycastTarget = false;
    popup->effect = glow->gameObject();
    popup->effect->SetActive(false);
    // Drawn at 110 / 0.6, about 183, and scaled by 0.6 on the next line, so it shows at 110.
    engine::Image* icon = AddIcon(gold, "IconGold", "icon_coin", {-150, 0}, 110 / kIconGoldRest);
    icon->gameObject()->transform.localScale = {kIconGoldRest, kIconGoldRest, kIconGoldRest};
    popup->iconGold = icon->gameObject();
    // The plus is a label of its own, which leaves only digits in TxtGold.
    auto* plus = AddLightLabel(gold, "TxtPlus", "+", {-50, 0}, {70, 120}, 84);
    // The figure is a literal and has to be kept equal to PopupVictory::kWinGold, the sum that
    // Next pays without the advert.
    popup->txtGold = AddLightLabel(gold, "TxtGold", "100", {90, 0}, {220, 120}, 84);
    plus->color = engine::Color::FromHex(kGold);
    popup->txtGold->color = plus->color;
    // The glow, icon and both labels are children of this row, so hiding it for an unpaid win
    // hides them together.
    popup->goldRow = gold;
    engine::Text* note = AddPanelText(panel, "TxtReplayed", "Well played!\nReplays earn no gold.",
                                      {0, -20}, {700, 200}, 56, true);
    popup->replayNote = note->gameObject();
    popup->replayNote->SetActive(false);

    engine::Button* video =
        AddSecondaryButton(panel, "ButtonX2Gold", "x2", {0, -130}, "icon_video");
    BindClick(video, popup, &PopupVictory::ButtonX2Gold);
    popup->btnVideo = video->gameObject();
    StartSmall(popup->btnVideo);
    // Same place as the video button and with no click bound: DoubleGold hides one and shows the
    // other once the advert has granted its gold.
    GameObject* grey = PlaceUI(panel, "ButtonX2GoldGrey", {0, -130}, popuplook::kButtonSize);
    grey->AddComponent<engine::Image>()->sprite = "button_grey";
    AddLightLabel(grey, "Label", "Doubled!", {0, 7}, {360, 120}, 56);
    grey->SetActive(false);
    popup->btnVideoGrey = grey;

    GameObject* home = PlaceUI(panel, "ButtonsHome", {0, -350}, {760, 160});
    BindClick(AddRoundButton(home, "ButtonReplay", "icon_replay", {-250, 0}, kRoundButton), popup,
              &PopupVictory::ButtonReplay);
    BindClick(AddPrimaryButton(home, "ButtonNext", "Next", {60, 0}), popup,
              &PopupVictory::ButtonNext);
    // The field holds the parent of Replay and Next, so one tween brings in both.
    popup->btnHome = home;
    StartSmall(home);
    return parts.popup;
}

GameObject* BuildPopupLose(GameObject* parent) {
    engine::BuildScope scope;
    PopupParts parts = BuildPopupFrame(parent, "PopupLose", "Level Failed");
    GameObject* panel = parts.panel;
    auto* popup = parts.popup->AddComponent<PopupLose>();

    // A rain cloud over the message, tinted for the chapter.
    const auto backdrops = AddBackdrops(panel, kLoseBackdrops, "cloud", {0, 250}, {340, 193});
    popup->animChap1 = backdrops[0];
    popup->animChap3 = backdrops[1];
    popup->animChap4 = backdrops[2];
    popup->animChap5 = backdrops[3];
    popup->animChap6 = backdrops[4];

    AddPanelText(panel, "TxtInfo", "Oh no! Draw new paths and try again.", {0, 60}, {700, 160});
    engine::Button* replay = AddPrimaryButton(panel, "ButtonReplay", "Replay", {0, -140});
    BindClick(replay, popup, &PopupLose::ButtonReplay);
    // Here btnNext is the Replay button and btnHome, further down, is Skip.
    popup->btnNext = replay->gameObject();
    StartSmall(popup->btnNext);
    // The advert badge is the skip button's second child, on its corner, hidden while the skip
    // is free.
    engine::Button* skip = AddSecondaryButton(panel, "ButtonSkip", "Skip", {0, -330});
    // Add nothing to the skip button before this, or the badge is no longer its second child.
    engine::Image* badge =
        AddIcon(skip->gameObject(), "Badge", "button_round_green", kBadgeAt, kBadgeSize);
    // Taps on the badge must reach the skip button beneath it.
    badge->raycastTarget = false;
    // Hung on the badge, not on the button, so it hides with the badge and leaves the button's
    // child order alone. Its size is 96 * 0.62, about 60.
    AddIcon(badge->gameObject(), "Icon", "icon_video", {0, 3}, kBadgeSize * 0.62f)->raycastTarget =
        false;
    BindClick(skip, popup, &PopupLose::ButtonSkip);
    popup->btnHome = skip->gameObject();
    StartSmall(popup->btnHome);
    return parts.popup;
}

void RegisterResultPopupTemplates() {
    // The length of start is the same constant PopupVictory::Start waits for before switching to
    // idle, so the banner changes over just as start ends.
    engine::SkeletonData::Register("popup_win",
                                   {{"start", PopupVictory::kBannerStartSeconds}, {"idle", 2.0f}});
    engine::Resources::Register("Popups/PopupVictory", BuildPopupVictory);
    engine::Resources::Register("Popups/PopupLose", BuildPopupLose);
}

}  // namespace game
