// The buildings of each chapter picture, the item chooser, the building tab's badge and the
// menu tutorial's overlays, all wired to the menu the scene has just built.
#include "game/home/building_views.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/button_sound_click.h"
#include "game/core/popup_look.h"
#include "game/home/building_content.h"
#include "game/home/button_building.h"
#include "game/home/chapter_building.h"
#include "game/home/menu_looks.h"
#include "game/home/menu_manager.h"
#include "game/home/menu_views.h"
#include "game/home/select_item_building.h"
#include "game/home/tab_control.h"
#include "game/home/tab_main.h"
#include "game/home/tut_item.h"
#include "game/home/tut_menu_manager.h"
#include "game/home/tut_pointer.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

// Used as the y of the rest position handed to each building, so it has to agree with where the
// menu places the picture.
constexpr float kPictureRaise = 150;  // where the chapter picture rests in its chapter
constexpr Vec2 kChooserSize{940, 500};
constexpr float kChooserY = menulook::kTabBarHeight + 270;
constexpr int kTutSorting = 25;   // over the menu, under the lifted controls
constexpr int kHandSorting = 30;  // over the lifted controls
constexpr float kHandSize = 150;
// The fingertip of icon_hand (drawn in a 128 box) lies 15 left of and 56 above its centre.
constexpr Vec2 kHandFingertip{-15 * kHandSize / 128, 56 * kHandSize / 128};

// Pictures let the pointer through unless `raycast` is set, so decorations do not take taps meant
// for the controls beneath them.
engine::Image* AddImage(GameObject* parent, const std::string& name, const std::string& sprite,
                        Vec2 at, Vec2 size, bool raycast = false) {
    GameObject* obj = PlaceUI(parent, name, at, size);
    auto* image = obj->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = raycast;
    return image;
}

void Hide(GameObject* obj) {
    obj->SetActive(false);
}

// Builds one building under its chapter picture: the unbuilt look on the object itself, and the
// finished look, dust, flash and star as children that start hidden. The ChapterBuilding gets
// pointers to these parts and is the one to show them later. `item.imgs` must not be empty, since
// its first picture is the initial finished look.
ChapterBuilding* AddBuilding(GameObject* picture, int chap, const ItemChild& item) {
    GameObject* obj =
        PlaceUI(picture, "Building" + std::to_string(item.itemId), item.at, item.size);
    auto* own = obj->AddComponent<engine::Image>();
    own->sprite = item.placeholder;
    own->preserveAspect = true;
    auto* b = obj->AddComponent<ChapterBuilding>();
    b->chapId = chap;
    b->itemId = item.itemId;
    b->sprBuildDones = item.imgs;

    // The finished picture has the building's own size and sits at its centre, so it covers the
    // placeholder once shown.
    engine::Image* done = AddImage(obj, "Done", item.imgs.front(), {0, 0}, item.size, true);
    b->itemBuildDones = done->gameObject();
    Hide(b->itemBuildDones);

    // Dust rising round the building while it is hammered.
    GameObject* effect = PlaceUI(obj, "Effect", {0, -40}, item.size);
    const Vec2 puffs[] = {{-110, -70}, {0, 40}, {110, -60}};
    // The puffs are staggered by 0, 0.07 and 0.14 seconds, so they do not swell in step.
    for (int i = 0; i < 3; ++i) {
        engine::Image* puff =
            AddImage(effect, "Puff" + std::to_string(i), "cloud", puffs[i], {200, 113});
        auto* pulse = puff->gameObject()->AddComponent<PulseLook>();
        pulse->scale = 1.3f;
        pulse->seconds = 0.2f;
        pulse->delay = 0.07f * float(i);
    }
    // AddComponent returns the new component, so the chain ends by setting the pulse time of the
    // swinging hammer to 0.1 seconds.
    AddImage(effect, "Swing", "icon_hammer", {90, 90}, {130, 130})
        ->gameObject()
        ->AddComponent<PulseLook>()
        ->seconds = 0.1f;
    b->effect = effect;
    Hide(effect);

    // A flash of light (the outlined sparkle drawn this big would be a dark blot).
    engine::Image* par = AddImage(obj, "Par", "effect_glow", {0, 0}, item.size * 1.5f);
    // The flash reaches past the building on each side: for a size of 360 by 360 it is 540 by 540.
    par->gameObject()->AddComponent<BurstLook>();
    b->par = par->gameObject();
    Hide(b->par);

    // The height is a share of the building's own: at 360 high the star's centre lies 198 above
    // the middle, 18 over the top edge.
    engine::Image* star = AddImage(obj, "Star", "icon_star", {0, item.size.y * 0.55f}, {140, 140});
    star->gameObject()->AddComponent<GrowLook>()->seconds = 0.4f;
    b->star = star->gameObject();
    Hide(b->star);

    // The hammer sign is left visible here, unlike the effects. At a height of 360 its centre is
    // about 151 above the middle, just inside the top edge.
    GameObject* hammer = PlaceUI(obj, "Hammer", {0, item.size.y * 0.42f}, {130, 130});
    hammer->AddComponent<engine::Image>()->sprite = "button_round";
    AddImage(hammer, "Icon", "icon_hammer", {0, 4}, {80, 80});
    b->hammer = hammer;
    b->sprHammer1 = "button_round";
    b->sprHamer2 = "button_round_green";
    b->newMat = "effect_glow";
    b->newMat1 = "effect_glow";
    // All buildings of a chapter share this one picture, so they are given the same rest position
    // and scale to bring it back to.
    b->itemChap = picture;
    b->itemChapRest = {0, kPictureRaise, 0};
    b->itemChapRestScale = {1, 1, 1};

    obj->AddComponent<ButtonSoundClick>();
    // The listener holds a checked reference instead of a raw pointer, so a click that comes after
    // the building is gone does nothing.
    engine::ObjectRef<ChapterBuilding> ref = b;
    obj->AddComponent<engine::Button>()->onClick.AddListener([ref] {
        if (ChapterBuilding* live = ref.Get()) {
            live->ScaleItemClick();
            live->OnClickHammer();
        }
    });
    return b;
}

// Builds the item chooser over the map and hands its parts to SelectItemBuilding. The order of
// filling matters: `images` and `stars` are filled by index, so entry k belongs to variant k.
SelectItemBuilding* AddChooser(TabMain* map, int levelLock) {
    GameObject* root = engine::CreateUIObject("SelectItemBuilding", map->gameObject());
    engine::RectTransform::Of(root)->StretchToParent();
    auto* chooser = root->AddComponent<SelectItemBuilding>();
    chooser->levelLock = levelLock;

    GameObject* panel = AnchoredUI(root, "Select", {0.5f, 0}, {0, kChooserY}, kChooserSize);
    panel->AddComponent<engine::Image>()->sprite = "panel";
    // The panel starts at scale zero, which keeps it out of sight while its object stays active.
    panel->transform.localScale = {0, 0, 0};
    chooser->select = panel;

    for (int k = 0; k < 2; ++k) {
        engine::Image* slot = AddImage(panel, "Slot" + std::to_string(k), "building_placeholder",
                                       {k == 0 ? -200.0f : 200.0f, 40}, {250, 250}, true);
        slot->preserveAspect = true;
        engine::ObjectRef<SelectItemBuilding> ref = chooser;
        // `k` is copied into the listener, so each slot keeps its own variant number after the
        // loop has ended.
        slot->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([ref, k] {
            SelectItemBuilding* live = ref.Get();
            if (!live) return;
            // The entry is looked up at the time of the tap, because one chooser serves all
            // buildings and its chapter and item change.
            const SelectItemBuildingData* entry = FindBuildingEntry(live->chapterId, live->itemId);
            bool owned = false;
            // A variant counts as owned when its number is in `orderIds`: with orderIds of {1},
            // slot 1 is selected and slot 0 only tried on. With no entry at all, both slots go to
            // the trial.
            if (entry)
                for (int order : entry->orderIds) owned = owned || order == k;
            if (owned)
                live->SelectItemClick(k);
            else
                live->TrialItemClick(k);
        });
        chooser->images.push_back(slot);
    }
    chooser->arrow = AddImage(panel, "Arrow", "icon_arrow", {0, 40}, {90, 90})->gameObject();

    // For each star a grey one is made first and the bright one at the same spot after it, so
    // hiding the bright star leaves the grey slot visible. The centres are at x -45 and 45, y 230.
    for (int k = 0; k < 2; ++k) {
        const Vec2 at{-45.0f + 90.0f * float(k), kChooserSize.y / 2 - 20};
        AddImage(panel, "StarSlot" + std::to_string(k), "icon_star", at, {84, 84})->color = {
            0.45f, 0.45f, 0.52f, 0.55f};
        chooser->stars.push_back(
            AddImage(panel, "Star" + std::to_string(k), "icon_star", at, {84, 84}));
    }

    engine::Button* buy = AddPrimaryButton(panel, "BtnBuy", "0", {0, -165}, "icon_coin");
    BindClick(buy, chooser, &SelectItemBuilding::BuyItemClick);
    chooser->btnBuy = buy->gameObject();
    // Relies on the button helper having made a child named "Label" with a Text on it; renaming it
    // there would break this line, as the result of Find is used unchecked.
    chooser->txtGolds1 = buy->gameObject()->Find("Label")->GetComponent<engine::Text>();

    // Shares the buy button's spot, so only one of the two should be visible at a time; this one
    // starts hidden.
    engine::Button* video = AddSecondaryButton(panel, "BtnVideo", "Free", {0, -165}, "icon_video");
    BindClick(video, chooser, &SelectItemBuilding::VideoItemClick);
    chooser->btnVideo = video->gameObject();
    Hide(chooser->btnVideo);

    engine::Button* close = AddRoundButton(panel, "ButtonX", "icon_close",
                                           {kChooserSize.x / 2 - 30, kChooserSize.y / 2 - 30}, 110);
    // Closing takes both handlers, so one tap on the cross runs ButtonXClick as well as
    // ResetClick.
    BindClick(close, chooser, &SelectItemBuilding::ButtonXClick);
    BindClick(close, chooser, &SelectItemBuilding::ResetClick);
    return chooser;
}

// The ButtonBuilding sits on a holder that stays active, and only its child `notif` is hidden.
// Hiding the holder instead would switch off the component along with the red dot. Without a left
// tab icon there is no badge.
void AddBadge(TabControl* tabs) {
    if (!tabs->iconLeft) return;
    GameObject* holder = PlaceUI(tabs->iconLeft, "Badge", {58, 58}, {76, 76});
    auto* badge = holder->AddComponent<ButtonBuilding>();
    GameObject* notif = PlaceUI(holder, "Notif", {0, 0}, {76, 76});
    notif->AddComponent<engine::Image>()->sprite = "button_round";
    notif->GetComponent<engine::Image>()->color = engine::Color::FromHex("#FF4D4D");
    notif->GetComponent<engine::Image>()->raycastTarget = false;
    badge->txtNotif = AddLightLabel(notif, "TxtNotif", "0", {0, 3}, {70, 60}, 44);
    badge->notif = notif;
    Hide(notif);
}

// One hint overlay: the dimming, a bubble with its text, and the hand pointing at `target`.
GameObject* AddOverlay(GameObject* canvas, const char* name, const std::string& hint,
                       GameObject* target, GameObject* (*findTarget)() = nullptr, bool dim = true) {
    GameObject* overlay = engine::CreateUIObject(name, canvas);
    engine::RectTransform::Of(overlay)->StretchToParent();
    auto* item = overlay->AddComponent<TutItem>();
    item->type = 2;

    GameObject* bg = engine::CreateUIObject("Bg", overlay);
    engine::RectTransform::Of(bg)->StretchToParent();
    auto* shade = bg->AddComponent<engine::Image>();
    shade->color = engine::Color::FromHex(popuplook::kShadeColor);
    // An undimmed overlay is only see-through: its shade still takes the pointer, so the menu
    // under it stays blocked.
    shade->color.a = dim ? 0.55f : 0;
    shade->raycastTarget = true;  // only the lifted control takes the tap
    item->bg = bg->AddComponent<engine::CanvasGroup>();
    // The group starts fully transparent, so activating the overlay is not enough to show the
    // shade; its alpha has to be raised as well.
    item->bg->alpha = 0;

    // The bubble sits at y 380 when there is something to point at and at y -250 when there is
    // not.
    GameObject* bubble =
        PlaceUI(overlay, "Mc", {0, target || findTarget ? 380.0f : -250.0f}, {880, 230});
    bubble->AddComponent<engine::Image>()->sprite = "panel";
    AddIcon(bubble, "Face", "icon_star", {-350, 0}, 120)->raycastTarget = false;
    AddPanelText(bubble, "TxtHint", hint, {60, 0}, {700, 190}, 54, true)->raycastTarget = false;
    item->mc = bubble;

    // Added even to overlays without a target; those simply leave `hand` unset, so code using the
    // pointer must allow for that.
    auto* pointer = overlay->AddComponent<TutPointer>();
    pointer->target = target;
    pointer->findTarget = findTarget;
    pointer->bubble = bubble;
    if (target || findTarget) {
        GameObject* hand = PlaceUI(overlay, "Hand", {0, 0}, {kHandSize, kHandSize});
        auto* image = hand->AddComponent<engine::Image>();
        image->sprite = "icon_hand";
        image->raycastTarget = false;
        // Drawn over the lifted control it points at.
        auto* own = hand->AddComponent<engine::Canvas>();
        own->overrideSorting = true;
        // At 30 the hand sorts above the tutorial canvas at 25; without the override it would sort
        // with that canvas.
        own->sortingOrder = kHandSorting;
        item->hand = hand;
        pointer->hand = hand;
        // Subtracting the fingertip's offset puts the fingertip, not the hand's centre, on the
        // target. At a size of 150 the fingertip is at about (-17.6, 65.6), so the hand is moved
        // by (17.6, -65.6).
        pointer->handOffset = {-kHandFingertip.x, -kHandFingertip.y};  // the fingertip on the tip
    }
    // Hidden only once it is fully wired; the caller keeps the returned object to show it when its
    // step comes.
    Hide(overlay);
    return overlay;
}

// A hint missing from the content gives an empty text, so the overlay is still built, with an
// empty bubble.
std::string Hint(const BuildingContent& content, const char* name) {
    auto it = content.hints.find(name);
    return it == content.hints.end() ? std::string() : it->second;
}

// Creates the tutorial's canvas, tells TutMenuManager which controls its steps use, then builds
// one overlay for each step. The controls are assigned first because the overlays take their
// targets from those same fields. `first` may be null; the two building steps then have no hand
// and use the lower bubble.
void AddTutorial(TabMain* map, TabControl* tabs, MenuManager* menu, SelectItemBuilding* chooser,
                 ChapterBuilding* first, const BuildingContent& content) {
    GameObject* canvas = GameObject::Create("TutCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = kTutSorting;
    // Needed for the shades on this canvas to receive the pointer and so hold back taps on the
    // menu.
    canvas->AddComponent<engine::GraphicRaycaster>();
    auto* tut = canvas->AddComponent<TutMenuManager>();
    tut->btnItemBuild = first ? first->gameObject() : nullptr;
    // Both building steps point at the same object, the first item of the first chapter.
    tut->btnItemBuild2 = tut->btnItemBuild;
    tut->btnItemBuy = chooser->btnBuy;
    tut->btnPlay = menu->btnPlay ? menu->btnPlay->gameObject() : nullptr;
    tut->toggleMain = tabs->iconMain;
    tut->toggleBuild = tabs->iconLeft;
    tut->btnIconBuild = tabs->iconLeft;

    tut->tutItemBuild =
        AddOverlay(canvas, "TutItemBuild", Hint(content, "tutItemBuild"), tut->btnItemBuild);
    tut->tutItemBuy =
        AddOverlay(canvas, "TutItemBuy", Hint(content, "tutItemBuy"), tut->btnItemBuy);
    // The one overlay built without dimming, and it has no target either, so it shows only its
    // bubble.
    tut->tutItemBulding = AddOverlay(canvas, "TutItemBulding", Hint(content, "tutItemBulding"),
                                     nullptr, nullptr, false);
    tut->tutItemBuild2 =
        AddOverlay(canvas, "TutItemBuild2", Hint(content, "tutItemBuild2"), tut->btnItemBuild2);
    tut->tutItemBuildDone =
        AddOverlay(canvas, "TutItemBuildDone", Hint(content, "tutItemBuildDone"), tut->toggleMain);
    tut->tutPlay = AddOverlay(canvas, "TutPlay", Hint(content, "tutPlay"), tut->btnPlay);
    tut->tutIconBuild =
        AddOverlay(canvas, "TutIconBuild", Hint(content, "tutIconBuild"), tut->toggleBuild);
    tut->tutGoldFree = AddOverlay(canvas, "TutGoldFree", Hint(content, "tutGoldFree"), nullptr);
    (void)map;
}

}  // namespace

// Call this once the menu is built, with content already loaded and all three pointers set.
// Buildings come first because the tutorial needs the first of them, and the chooser comes before
// the tutorial, which points at its buy button.
void BuildBuildingViews(TabMain* map, TabControl* tabs, MenuManager* menu) {
    const BuildingContent& content = CurrentBuildingContent();
    ChapterBuilding* first = nullptr;
    // The shorter of the two lists sets the limit, so chapters without content, or content without
    // a chapter on the map, are passed over.
    for (int c = 0; c < int(content.chapters.size()) && c < int(map->listChapter.size()); ++c) {
        GameObject* chapter = map->listChapter[c];
        // The picture is taken to be the chapter's second child, so the order of children in the
        // menu matters. A chapter with fewer than two gets no buildings; if that is chapter 0,
        // `first` stays null.
        if (!chapter || chapter->transform.childCount() < 2) continue;
        GameObject* picture = chapter->transform.GetChild(1)->gameObject();
        for (const ItemChild& item : content.chapters[c]) {
            ChapterBuilding* b = AddBuilding(picture, c, item);
            if (c == 0 && item.itemId == 0) first = b;
        }
    }
    SelectItemBuilding* chooser = AddChooser(map, content.levelLock);
    AddBadge(tabs);
    AddTutorial(map, tabs, menu, chooser, first, content);
}

// Clears the static state of the three classes that the views set up, so that nothing there
// carries over into a new run.
void ResetBuildingStatics() {
    SelectItemBuilding::ResetStatics();
    ButtonBuilding::ResetStatics();
    TutMenuManager::ResetStatics();
}

}  // namespace game
