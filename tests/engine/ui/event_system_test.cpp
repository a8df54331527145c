/*
 * Presses and releases a pointer at screen positions and checks which object takes it, then checks
 * the draw list collected from the canvases. Most cases stack controls that share a point, tap
 * there and compare click counters or a log that listeners and probe handlers append to. Those
 * counters and logs are locals of the test body, reached through pointers or references, so they
 * have to outlive the taps. The parameterised cases build one fixed scene and vary a single
 * setting, so a different outcome comes from that setting alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {
using namespace engine;
using ui_test::kCentre;

using UiEventSystemTest = ui_test::UiTest;

TEST_F(UiEventSystemTest, HigherCanvasOrderWinsOverLaterTreeOrder) {
    int a = 0, b = 0;
    GameObject* high = MakeCanvas("High", 5);
    MakeButton("A", high, {0, 0}, {200, 100}, &a);
    GameObject* low = MakeCanvas("Low", 0);
    MakeButton("B", low, {0, 0}, {200, 100}, &b);
    Tap(kCentre);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    // Changing the order on a live canvas has to affect the very next tap: -1 now lies below 0, so
    // B takes the click and A's count stays at 1.
    high->GetComponent<Canvas>()->sortingOrder = -1;
    Tap(kCentre);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

// Within one canvas the tree gives the stacking order: a later sibling covers an earlier one, and
// a child covers its parent.
TEST_F(UiEventSystemTest, LaterSiblingAndChildAreOnTop) {
    int first = 0, second = 0, child = 0;
    GameObject* canvas = MakeCanvas();
    Button* firstButton = MakeButton("First", canvas, {0, 0}, {200, 100}, &first);
    MakeButton("Second", canvas, {0, 0}, {200, 100}, &second);
    // The child spans 100 to 200 px right of the centre, while both big buttons end at 100. Centre
    // taps therefore miss it, and the tap at +150 can hit nothing else.
    MakeButton("Child", firstButton->gameObject(), {150, 0}, {100, 100}, &child);
    Tap(kCentre);
    EXPECT_EQ(second, 1);
    firstButton->gameObject()->transform.SetAsLastSibling();
    Tap(kCentre);
    EXPECT_EQ(first, 1);
    Tap(kCentre + Vec2{150, 0});  // the child sticks out of its parent and is drawn over it
    EXPECT_EQ(child, 1);
    // The count stays at 1 because a click taken by the child button is not handed on to its
    // parent button as well.
    EXPECT_EQ(first, 1);
}

// One setting of the nested canvas and the clicks the covered button should then get.
struct LiftCase {
    bool overrideSorting;
    int buttonClicks;
};

class UiLiftedControlTest : public ui_test::UiTest,
                            public ::testing::WithParamInterface<LiftCase> {};

// A tutorial lifts one control above its overlay by giving it a canvas of its own.
TEST_P(UiLiftedControlTest, NestedCanvasSortsByItsOwnOrderOnlyWhenOverriding) {
    int clicks = 0;
    GameObject* canvas = MakeCanvas("Canvas", 1);
    Button* skip = MakeButton("ButtonSkip", canvas, {0, 0}, {200, 100}, &clicks);
    // As a later sibling with a full-size image, the overlay covers the button and absorbs the tap
    // unless something raises the button.
    GameObject* overlay = CreateUIObject("TutSkip", canvas);
    overlay->GetComponent<RectTransform>()->StretchToParent();
    overlay->AddComponent<Image>();
    auto* lifted = skip->gameObject()->AddComponent<Canvas>();
    lifted->overrideSorting = GetParam().overrideSorting;
    // With overriding on, 26 is compared with the root canvas's 1 and the button comes out on top.
    // With it off the number is ignored and tree order leaves the overlay above.
    lifted->sortingOrder = 26;
    Tap(kCentre);
    EXPECT_EQ(clicks, GetParam().buttonClicks);
}

INSTANTIATE_TEST_SUITE_P(Lift, UiLiftedControlTest,
                         ::testing::Values(LiftCase{true, 1}, LiftCase{false, 0}));

TEST_F(UiEventSystemTest, PressAndReleaseMustBeOnTheSameControl) {
    int a = 0, b = 0;
    GameObject* canvas = MakeCanvas();
    MakeButton("A", canvas, {-200, 0}, {200, 100}, &a);
    MakeButton("B", canvas, {200, 0}, {200, 100}, &b);
    // The last point is an absolute screen position. A spans x 240 to 440 and B 640 to 840, both
    // around y 960, so (100, 100) lies on neither.
    Vec2 onA = kCentre + Vec2{-200, 0}, onB = kCentre + Vec2{200, 0}, empty{100, 100};
    Press(onA);
    EXPECT_EQ(EventSystem::currentPressed()->name, "A");
    Release(onB);
    // A release ends the press even when it lands on another control, so nothing carries over into
    // the next press.
    EXPECT_EQ(EventSystem::currentPressed(), nullptr);
    Press(onA);
    Release(empty);
    Press(empty);
    Release(onB);
    EXPECT_EQ(a + b, 0);
    Press(onA);
    // The pointer stays down while over B, which neither clicks B nor cancels the press on A. Only
    // the release position decides.
    runtime.Step(1.0 / 60, PointerState{true, onB});  // wander off and come back
    Release(onA);
    EXPECT_EQ(a, 1);
}

TEST_F(UiEventSystemTest, PressOnALabelOrIconClicksTheButtonItSitsOn) {
    int clicks = 0;
    Button* button = MakeButton("Button", MakeCanvas(), {0, 0}, {400, 100}, &clicks);
    MakeImage("Icon", button->gameObject(), {-150, 0}, {80, 80});
    Press(kCentre + Vec2{-150, 0});
    // The pressed object is the graphic that was hit, not the button above it. The release at +100
    // is off the icon, which ends at -110, so the click depends on both ends resolving to the same
    // button.
    EXPECT_EQ(EventSystem::currentPressed()->name, "Icon");
    Release(kCentre + Vec2{100, 0});
    EXPECT_EQ(clicks, 1);
}

// The two counts separate three outcomes: 1/0 means the top button took the tap, 0/0 that it
// swallowed it, and 0/1 that the tap passed through to the button below.
struct TopConfig {
    const char* name;
    std::function<void(Button* top)> apply;
    int topClicks, bottomClicks;
};

class UiOverlapTest : public ui_test::UiTest, public ::testing::WithParamInterface<TopConfig> {};

// Two overlapping buttons; the upper one is configured by the case, and we tap where they overlap.
TEST_P(UiOverlapTest, UpperButtonTakesSwallowsOrLetsThrough) {
    int top = 0, bottom = 0;
    GameObject* canvas = MakeCanvas();
    MakeButton("Bottom", canvas, {0, 0}, {300, 300}, &bottom);
    GameObject* popup = CreateUIObject("Popup", canvas);
    // The group sits on the parent rather than on the button, so the group cases also prove that
    // its settings reach descendants.
    popup->AddComponent<CanvasGroup>();
    Button* upper = MakeButton("Top", popup, {0, 0}, {200, 100}, &top);
    GetParam().apply(upper);
    Tap(kCentre);
    EXPECT_EQ(top, GetParam().topClicks);
    EXPECT_EQ(bottom, GetParam().bottomClicks);
}

// Works only for a button placed directly under the object with the group, because it looks
// exactly one level up.
CanvasGroup* PopupGroup(Button* b) {
    return b->gameObject()->parent()->GetComponent<CanvasGroup>();
}

// Switching off the button or its interactability leaves its image as a target, so the tap is
// still absorbed. Taking the image, object or raycaster out of hit testing uncovers the bottom
// button.
const TopConfig kTopConfigs[] = {
    {"plain", [](Button*) {}, 1, 0},
    {"not_interactable", [](Button* b) { b->interactable = false; }, 0, 0},
    {"disabled_button", [](Button* b) { b->SetEnabled(false); }, 0, 0},
    {"group_not_interactable", [](Button* b) { PopupGroup(b)->interactable = false; }, 0, 0},
    {"group_lets_raycasts_through", [](Button* b) { PopupGroup(b)->blocksRaycasts = false; }, 0, 1},
    {"image_not_a_target", [](Button* b) { b->GetComponent<Image>()->raycastTarget = false; }, 0,
     1},
    {"image_disabled", [](Button* b) { b->GetComponent<Image>()->enabled = false; }, 0, 1},
    {"object_inactive", [](Button* b) { b->gameObject()->SetActive(false); }, 0, 1},
    {"raycaster_disabled",
     [](Button* b) {
         // With a canvas of its own, the button is hit tested through the raycaster beside it.
         // Disabling that one hides the button from presses while the root canvas still serves the
         // bottom button.
         auto* c = b->gameObject()->AddComponent<Canvas>();
         c->overrideSorting = true;
         b->gameObject()->AddComponent<GraphicRaycaster>()->enabled = false;
     },
     0, 1},
};

// The name becomes part of the test's name, so each has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Configs, UiOverlapTest, ::testing::ValuesIn(kTopConfigs),
                         [](const auto& info) { return std::string(info.param.name); });

class PressProbe : public Behaviour, public PointerDownHandler {
  public:
    // Borrowed from the test and used without a null check, so it has to be set before the first
    // press arrives.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData& data) override {
        // The cast drops the fraction, so a press at the screen centre is logged with "@540".
        log->push_back(gameObject()->name + "@" + std::to_string(int(data.position.x)));
    }
};

TEST_F(UiEventSystemTest, BlockerSwallowsPressesForTheUiAndTheWorldBelow) {
    int clicks = 0;
    std::vector<std::string> log;
    GameObject* canvas = MakeCanvas();
    MakeButton("Button", canvas, {0, 0}, {200, 100}, &clicks);
    GameObject* world = GameObject::Create("Character");
    world->AddComponent<PressProbe>()->log = &log;
    // The picker offers the character for every position, so only a UI hit can keep a press away
    // from it.
    EventSystem::SetWorldPicker([world](Vec2) { return world; });
    GameObject* blocker = CreateUIObject("Blocker", canvas);
    blocker->GetComponent<RectTransform>()->StretchToParent();
    blocker->AddComponent<Image>()->color = Color::Clear();  // invisible, still a target

    Tap(kCentre);
    // This point is outside the button, so the blocker alone stands between the press and the
    // character.
    Tap({10, 10});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(EventSystem::IsPointerOverUI());

    blocker->SetActive(false);
    Tap(kCentre);
    Tap({10, 10});
    EXPECT_EQ(clicks, 1);
    // One entry only: the centre tap went to the button and never reached the character, while the
    // corner tap met no UI.
    EXPECT_EQ(log, (std::vector<std::string>{"Character@10"}));
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

// A handler is found through the record of the class it was added as, including a subclass that
// declares nothing and a class whose handler side comes before its behaviour side.
class LoudPressProbe : public PressProbe {
  public:
    void OnPointerDown(const PointerEventData& data) override {
        log->push_back("loud " + gameObject()->name);
    }
};

// With the handler base first, the behaviour part normally does not start at the object's own
// address. A conversion between the two that reused the raw address would call into the wrong
// part.
class HandlerFirstProbe : public PointerDownHandler, public Behaviour {
  public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData& data) override {
        log->push_back("first " + gameObject()->name);
    }
};

TEST_F(UiEventSystemTest, PressReachesHandlersOfEveryShapeOfClass) {
    std::vector<std::string> log;
    GameObject* world = GameObject::Create("Character");
    Behaviour* plain = world->AddComponent<Behaviour>();
    world->AddComponent<LoudPressProbe>()->log = &log;
    world->AddComponent<HandlerFirstProbe>()->log = &log;
    // A behaviour without the handler interface reports null, and the press below has to skip it
    // and carry on to the others.
    EXPECT_EQ(plain->pointerDownHandler(), nullptr);
    EventSystem::SetWorldPicker([world](Vec2) { return world; });

    Tap({10, 10});
    // Every live handler on the object that takes the press runs, in the order the components were
    // added.
    EXPECT_EQ(log, (std::vector<std::string>{"loud Character", "first Character"}));
}

TEST_F(UiEventSystemTest, PointerDownBubblesToTheFirstObjectWithALiveHandler) {
    std::vector<std::string> log;
    GameObject* canvas = MakeCanvas();
    GameObject* card = MakeImage("Card", canvas, {0, 0}, {300, 300});
    card->AddComponent<PressProbe>()->log = &log;
    // The slot has no graphic of its own, so the press hits the picture and climbs: picture, slot,
    // card.
    GameObject* slot = CreateUIObject("Slot", card);
    auto* slotProbe = slot->AddComponent<PressProbe>();
    slotProbe->log = &log;
    MakeImage("Picture", slot, {0, 0}, {100, 100});

    Press(kCentre);
    Release(kCentre);
    slotProbe->SetEnabled(false);
    Press(kCentre);
    // One entry per press shows that climbing stops at the first live handler. Once the slot's
    // probe is disabled, the card gets the second press.
    EXPECT_EQ(log, (std::vector<std::string>{"Slot@540", "Card@540"}));
}

TEST_F(UiEventSystemTest, ListenersChangedDuringAClickTakeEffectFromTheNextClick) {
    std::vector<std::string> log;
    Button* button = MakeButton("Button", MakeCanvas(), {0, 0}, {200, 100});
    bool added = false;
    button->onClick.AddListener([&] {
        log.push_back("first");
        // The flag limits this to one addition; otherwise each click would add another listener.
        if (!added) {
            added = true;
            button->onClick.AddListener([&] { log.push_back("added"); });
        }
    });
    // Declared ahead of the lambda, which captures it by reference, because the id is known only
    // once AddListener has returned.
    UiEvent<>::ListenerId self = 0;
    self = button->onClick.AddListener([&] {
        log.push_back("once");
        button->onClick.RemoveListener(self);  // removing itself while it runs is safe
    });
    Tap(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "once"}));
    log.clear();
    Tap(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST_F(UiEventSystemTest, ListenerRemovedByAnEarlierOneDoesNotRun) {
    std::vector<std::string> log;
    Button* button = MakeButton("Button", MakeCanvas(), {0, 0}, {200, 100});
    UiEvent<>::ListenerId second = 0;
    button->onClick.AddListener([&] {
        log.push_back("first");
        // The second listener is still waiting its turn in this same click, so the removal has to
        // count at once, unlike an addition.
        button->onClick.RemoveListener(second);
    });
    second = button->onClick.AddListener([&] { log.push_back("second"); });
    Tap(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(button->onClick.listenerCount(), 1u);
}

// A popup: a full-screen shade with a panel that opens with a scale tween from nothing.
TEST_F(UiEventSystemTest, PopupPanelHitTestsThroughItsTweenedScale) {
    int clicks = 0;
    GameObject* popup = CreateUIObject("PopupVictory", MakeCanvas("Canvas", 20));
    popup->GetComponent<RectTransform>()->StretchToParent();
    popup->AddComponent<Image>()->color = {0, 0, 0, 0.6f};
    GameObject* panel = CreateUIObject("Panel", popup);
    panel->GetComponent<RectTransform>()->sizeDelta = {800, 1000};
    MakeButton("ButtonNext", panel, {200, 0}, {200, 100}, &clicks);
    // A zero scale collapses the panel and the button inside it to a point, leaving only the shade
    // to hit.
    panel->transform.localScale = {0, 0, 1};

    Press(kCentre);  // nothing of the panel is there yet: the shade takes it
    EXPECT_EQ(EventSystem::currentPressed(), popup);
    Release(kCentre);
    EXPECT_EQ(clicks, 0);

    Tween::Scale(panel->transform, 0.5f, 0.2f).SetEase(Ease::Linear);
    // Twenty frames of 1/60 s make about 0.33 s, longer than the 0.2 s tween, so the scale has
    // settled before the positions below rely on it.
    for (int i = 0; i < 20; ++i) runtime.Step(1.0 / 60);
    ASSERT_FLOAT_EQ(panel->transform.localScale.x, 0.5f);
    // Button now centred at +100 px, 100 × 50 on screen.
    Tap(kCentre + Vec2{140, 20});
    EXPECT_EQ(clicks, 1);
    // At half scale the button spans 50 to 150 px right of the centre; unscaled it would span 100
    // to 300.
    Tap(kCentre + Vec2{260, 0});  // inside where it would be unscaled, outside now
    EXPECT_EQ(clicks, 1);

    panel->transform.localRotationZ = 90;  // a swing tween turns it too
    // A quarter turn moves the button from right of the centre to above it, spanning 50 to 150 px
    // up, so 140 is inside.
    Tap(kCentre + Vec2{0, 140});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEventSystemTest, ClickOnAButtonDestroyedMeanwhileIsDropped) {
    int clicks = 0;
    Button* button = MakeButton("Button", MakeCanvas(), {0, 0}, {200, 100}, &clicks);
    Press(kCentre);
    Destroy(button->gameObject());
    // The pointer is still held during this frame, so the press has to be forgotten because its
    // object is gone, not because of a release.
    runtime.Step(1.0 / 60, PointerState{true, kCentre});
    EXPECT_EQ(EventSystem::currentPressed(), nullptr);
    Release(kCentre);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventSystemTest, DrawListIsBackToFrontWithGroupAlpha) {
    GameObject* top = MakeCanvas("Top", 3);
    GameObject* a = MakeImage("A", top, {0, 0}, {10, 10});
    a->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* a2 = MakeImage("A2", a, {0, 0}, {10, 10});
    a2->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // Created last but with the lower order, so its image has to come first in the list.
    GameObject* bottom = MakeCanvas("Bottom", 0);
    MakeImage("B", bottom, {0, 0}, {10, 10});
    std::vector<std::string> names;
    std::vector<float> alphas;
    for (const CanvasGraphic& g : CollectCanvasGraphics()) {
        names.push_back(g.graphic->gameObject()->name);
        alphas.push_back(g.alpha);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"B", "A", "A2"}));
    // Alphas multiply down the tree: A2 gets 0.5 × 0.5 = 0.25, and B, under no group, keeps 1.
    // These values are exact in binary, so comparing floats for equality works.
    EXPECT_EQ(alphas, (std::vector<float>{1, 0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(a2), 0.25f);
}

}  // namespace
