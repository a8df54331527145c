/*
 * Checks toggles, scroll views, grid and vertical layouts and native image sizes on small canvases
 * built in code. Pointer input goes through the fixture's helpers, which step a frame for each
 * pointer state, so press and release reach the widgets in separate frames. Expected positions are
 * screen pixels with y upward, worked out from the canvas centre at (540, 960). A layout is
 * brought up to date here by stepping a frame, by Rebuild, or by a scroll call that needs the new
 * height.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {
using namespace engine;
using ui_test::kCentre;

using UiToggleTest = ui_test::UiTest;
using UiWidgetTest = ui_test::UiTest;

// The listener records true for the first tap, nothing for the silent set or the set to the same
// value, true for the second tap, and nothing once the toggle is not interactable.
TEST_F(UiToggleTest, ClickFlipsAndNotifiesWhileSilentSetsDoNot) {
    GameObject* obj = MakeImage("ToggleSound", MakeCanvas(), {0, 0}, {200, 100});
    Image* check = MakeImage("Check", obj, {0, 0}, {50, 50})->GetComponent<Image>();
    auto* toggle = obj->AddComponent<Toggle>();
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(false);
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    Tap(kCentre);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->enabled);
    toggle->SetIsOn(false);  // no change, no notice
    // 80 px from the centre is inside the 200 px wide toggle but outside the 50 px check mark, so
    // the toggle's own image takes the tap.
    Tap(kCentre + Vec2{80, 0});
    toggle->interactable = false;
    Tap(kCentre);
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
    EXPECT_TRUE(toggle->isOn());
}

// A 400 × 400 view over a 400 × 1000 content anchored at its top, with a button at the top.
class UiScrollTest : public ui_test::UiTest {
  protected:
    // On screen the view spans y 760 to 1160 and the item y 1060 to 1160. The content reaches from
    // 1160 down to 160, so it can travel 1000 - 400 = 600 px.
    UiScrollTest() {
        GameObject* view = MakeImage("Scroll", MakeCanvas(), {0, 0}, {400, 400});
        scroll = view->AddComponent<ScrollRect>();
        GameObject* contentObj = CreateUIObject("Content", view);
        content = contentObj->GetComponent<RectTransform>();
        // With anchors and pivot at the top edge, an anchored y of 0 means scrolled to the top and
        // a larger y means the content has moved up.
        content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
        content->sizeDelta = {400, 1000};
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        auto* button = MakeButton("Item", contentObj, {0, 0}, {200, 100}, &clicks);
        auto* rt = button->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->SetAnchoredPosition({0, -50});
    }
    void DragUp(float pixels, int frames) {
        Press(onItem);
        for (int i = 1; i <= frames; ++i)
            runtime.Step(1.0 / 60, PointerState{true, onItem + Vec2{0, pixels * i / frames}});
        Release(onItem + Vec2{0, pixels});
    }

    const Vec2 onItem{540, 1100};
    ScrollRect* scroll;
    RectTransform* content;
    int clicks = 0;
};

// The content moves the whole 100 px, so the distance covered before the threshold is not lost.
// The normalized position is 1 at the top and falls with travel: 1 - 100 / 600.
TEST_F(UiScrollTest, DragPastTheThresholdScrollsAndCancelsTheClick) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    DragUp(100, 4);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->dragging());
    EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 500.0f / 600.0f, 1e-4);
}

TEST_F(UiScrollTest, SmallWobbleStillClicks) {
    DragUp(EventSystem::kDragThreshold - 5, 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
}

TEST_F(UiScrollTest, ContentStaysWithinTheView) {
    DragUp(2000, 5);
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    Press({540, 1000});
    // Moves 700 px down from a scroll of 600, which would end at -100 without the limit.
    runtime.Step(1.0 / 60, PointerState{true, {700, 300}});  // far down and sideways
    Release({700, 300});
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3);  // as wide as the view: no sideways play
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
}

// The release frame itself has to notice the 60 px, move the content and drop the click.
TEST_F(UiScrollTest, ReleaseFarFromThePressWithNoFrameBetweenIsADrag) {
    Press(onItem);
    Release(onItem + Vec2{0, 60});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->anchoredPosition().y, 60, 1e-3);
}

TEST_F(UiScrollTest, ContentIsSeenAndHitOnlyInsideTheView) {
    DragUp(60, 3);  // the item now stands 60 px over the view's top edge (y 1160)
    const RectTransform* view = scroll->GetComponent<RectTransform>();
    for (const CanvasGraphic& g : CollectCanvasGraphics())
        EXPECT_EQ(g.clip, g.graphic->gameObject() == scroll->gameObject() ? nullptr : view)
            << g.graphic->gameObject()->name;
    Tap({540, 1200});  // on the item, outside the view
    EXPECT_EQ(clicks, 0);
    Tap({540, 1140});
    EXPECT_EQ(clicks, 1);
}

// No frame is stepped, so setting the position has to update the layout first. The item and 14
// stickers make 15 × 100 = 1500 px, which leaves 1100 px of travel; the old height would give 600.
TEST_F(UiScrollTest, NormalizedPositionFollowsAListBuiltTheSameFrame) {
    GameObject* contentObj = content->gameObject();
    auto* layout = contentObj->AddComponent<VerticalLayoutGroup>();
    layout->fitContentHeight = true;
    for (int i = 0; i < 14; ++i) MakeImage("Sticker", contentObj, {0, 0}, {400, 100});
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->rect().height, 1500, 1e-3);
    EXPECT_NEAR(content->anchoredPosition().y, 1100, 1e-3);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
}

struct GridCase {
    const char* name;
    // 0 means as many columns as fit the width.
    int constraintCount;
    LayoutAlign alignment;
    int children;
    std::vector<Vec2> topLeftOffsets;  // from the grid's top-left corner, y downward
};

class UiGridLayoutTest : public ui_test::UiTest, public ::testing::WithParamInterface<GridCase> {};

// A 500 × 600 grid, padding 20 left and right and 30 on top, 100 × 100 cells 10 apart.
TEST_P(UiGridLayoutTest, ActiveChildrenFillRowsFromTheTopLeft) {
    const GridCase& c = GetParam();
    GameObject* gridObj = MakeImage("Grid", MakeCanvas(), {0, 0}, {500, 600});
    auto* grid = gridObj->AddComponent<GridLayoutGroup>();
    grid->padding = {20, 20, 30, 0};
    grid->spacing = {10, 10};
    grid->cellSize = {100, 100};
    grid->constraintCount = c.constraintCount;
    grid->childAlignment = c.alignment;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < c.children; ++i)
        cells.push_back(
            MakeImage("Cell", gridObj, {0, 0}, {30, 30})->GetComponent<RectTransform>());
    // If the layout counted inactive children, this one would take the first cell and push the
    // others on by one place.
    GameObject* hidden = MakeImage("Hidden", gridObj, {0, 0}, {30, 30});
    hidden->SetActive(false);
    hidden->transform.SetAsFirstSibling();
    runtime.Step(1.0 / 60);

    // This is (290, 1260). Offsets count downward while screen y counts upward, hence the minus
    // sign below.
    const Vec2 gridTopLeft{540 - 250, 960 + 300};
    ASSERT_EQ(cells.size(), c.topLeftOffsets.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        auto corners = cells[i]->GetWorldCorners();
        Vec2 expected = gridTopLeft + Vec2{c.topLeftOffsets[i].x, -c.topLeftOffsets[i].y};
        EXPECT_NEAR(corners[1].x, expected.x, 1e-3) << "cell " << i;
        EXPECT_NEAR(corners[1].y, expected.y, 1e-3) << "cell " << i;
        EXPECT_EQ(cells[i]->rect().size(), (Vec2{100, 100}));
    }
}

// The padded width is 500 - 40 = 460. Four cells with gaps take 430 and five would take 540, so a
// count of 0 gives 4 columns. The centred row of two is 210 wide and starts at 20 + (460 - 210) /
// 2 = 145: centring goes by the cells present, not by the three columns allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiGridLayoutTest,
    ::testing::Values(GridCase{"three_columns",
                               3,
                               LayoutAlign::Start,
                               5,
                               {{20, 30}, {130, 30}, {240, 30}, {20, 140}, {130, 140}}},
                      GridCase{"columns_that_fit",
                               0,
                               LayoutAlign::Start,
                               5,
                               {{20, 30}, {130, 30}, {240, 30}, {350, 30}, {20, 140}}},
                      GridCase{
                          "short_list_centred", 3, LayoutAlign::Center, 2, {{145, 30}, {255, 30}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The fitted height is 5 + 50 + 10 + 80 + 10 + 30 = 185. The pivot is at the top, so fitting moves
// the lower edge and leaves the top at 1920 - 100 = 1820.
TEST_F(UiWidgetTest, VerticalLayoutStacksChildrenAndFitsItsHeight) {
    GameObject* listObj = MakeImage("List", MakeCanvas(), {0, 0}, {400, 10});
    auto* rt = listObj->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1};
    rt->SetAnchoredPosition({0, -100});
    auto* list = listObj->AddComponent<VerticalLayoutGroup>();
    list->padding = {10, 10, 5, 0};
    list->spacing = 10;
    list->childAlignment = LayoutAlign::Center;
    list->fitContentHeight = true;
    std::vector<RectTransform*> rows;
    for (float h : {50.0f, 80.0f, 30.0f})
        rows.push_back(MakeImage("Row", listObj, {0, 0}, {100, h})->GetComponent<RectTransform>());
    list->Rebuild();

    EXPECT_NEAR(rt->rect().height, 185, 1e-3);
    const Vec2 listTopLeft{540 - 200, 1920 - 100};
    const float tops[] = {5, 65, 155};
    for (size_t i = 0; i < rows.size(); ++i) {
        Vec2 corner = rows[i]->GetWorldCorners()[1];
        // A 100 px row centred in the padded width of 380 starts at 10 + (380 - 100) / 2 = 150.
        EXPECT_NEAR(corner.x, listTopLeft.x + 150, 1e-3) << "row " << i;
        EXPECT_NEAR(corner.y, listTopLeft.y - tops[i], 1e-3) << "row " << i;
    }
    list->controlChildWidth = true;
    list->Rebuild();
    EXPECT_NEAR(rows[0]->rect().width, 380, 1e-3);
    EXPECT_NEAR(rows[0]->GetWorldCorners()[1].x, listTopLeft.x + 10, 1e-3);
}

TEST_F(UiWidgetTest, NativeSizeComesFromTheFrontEndsLookup) {
    Image* icon = MakeImage("Icon", MakeCanvas(), {0, 0}, {10, 10})->GetComponent<Image>();
    icon->sprite = "icon_home";
    EXPECT_FALSE(icon->SetNativeSize());  // headless: no lookup, size kept
    // The lookup is static, so it is cleared at the end to keep it out of later tests. The checks
    // in between are non-fatal, so a failed one still reaches the clearing.
    Image::SetSpriteSizeLookup([](const std::string& name) -> std::optional<Vec2> {
        if (name == "icon_home") return Vec2{64, 32};
        return std::nullopt;
    });
    EXPECT_TRUE(icon->SetNativeSize());
    EXPECT_EQ(icon->rectTransform()->rect().size(), (Vec2{64, 32}));
    icon->sprite = "missing";
    EXPECT_FALSE(icon->SetNativeSize());
    EXPECT_EQ(icon->rectTransform()->rect().size(), (Vec2{64, 32}));
    Image::SetSpriteSizeLookup(nullptr);
}

}  // namespace
