/*
 * Places active children from a parent's top-left corner, measuring everything anew on each pass.
 * Both Rebuild versions collect the children, optionally fit the parent's height, work out the
 * width inside the padding and then call Place for each child. No measurements are kept between
 * passes, so a child that was added, hidden or resized is picked up by the next Rebuild.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* LayoutGroup::Self() const {
    return RectTransform::Of(gameObject());
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (GameObject* child : gameObject()->children())
        if (child->activeSelf() && !child->destroyRequested())
            out.push_back(RectTransform::Of(child));
    return out;
}

// A negative free width passes through: Center then overhangs both sides equally, and End
// overhangs on the left.
float LayoutGroup::AlignOffset(float freeWidth) const {
    switch (childAlignment) {
        case LayoutAlign::Center:
            return freeWidth / 2;
        case LayoutAlign::End:
            return freeWidth;
        default:
            return 0;
    }
}

void LayoutGroup::Place(RectTransform* child, Vec2 offset, Vec2 size) {
    // The anchors go first, because SetAnchoredPosition measures from the reference point they
    // define. With both on one corner, sizeDelta is the plain size.
    child->anchorMin = child->anchorMax = {0, 1};
    child->sizeDelta = size;
    // Anchored y grows upward while offset y grows downward, hence the minus. A 100 by 40 child
    // with a centred pivot at offset (10, 20) gets (60, -40).
    child->SetAnchoredPosition(
        {offset.x + child->pivot.x * size.x, -(offset.y + (1 - child->pivot.y) * size.y)});
}

void LayoutGroup::FitHeight(float contentHeight) {
    Self()->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, contentHeight);
}

void VerticalLayoutGroup::Rebuild() {
    std::vector<RectTransform*> kids = LayoutChildren();
    std::vector<Vec2> sizes;
    float total = padding.top + padding.bottom;
    for (RectTransform* k : kids) {
        // Measured before FitHeight, since a vertically stretched child would change size along
        // with the parent.
        sizes.push_back(k->rect().size());
        total += sizes.back().y;
    }
    if (!kids.empty()) total += spacing * float(kids.size() - 1);
    if (fitContentHeight) FitHeight(total);
    float inner = Self()->rect().width - padding.left - padding.right;
    float y = padding.top;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 size = sizes[i];
        if (controlChildWidth) size.x = inner;
        Place(kids[i], {padding.left + AlignOffset(inner - size.x), y}, size);
        y += size.y + spacing;
    }
}

int GridLayoutGroup::columnCount() const {
    if (constraintCount > 0) return constraintCount;
    float inner = Self()->rect().width - padding.left - padding.right;
    float step = cellSize.x + spacing.x;
    if (step <= 0) return 1;
    // One spacing is added because n columns have only n - 1 gaps. An inner width of 320 with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3; the small term keeps rounding error from
    // losing the last column.
    return std::max(1, int(std::floor((inner + spacing.x + 0.001f) / step)));
}

void GridLayoutGroup::Rebuild() {
    std::vector<RectTransform*> kids = LayoutChildren();
    int n = int(kids.size());
    int cols = columnCount();
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows, and no children give 0.
    int rows = (n + cols - 1) / cols;
    if (fitContentHeight)
        FitHeight(padding.top + padding.bottom + float(rows) * cellSize.y +
                  float(std::max(rows - 1, 0)) * spacing.y);
    // The block is as wide as the columns in use, so a short list still centres.
    int used = std::clamp(n, 1, cols);
    float blockWidth = float(used) * cellSize.x + float(used - 1) * spacing.x;
    float inner = Self()->rect().width - padding.left - padding.right;
    float x0 = padding.left + AlignOffset(inner - blockWidth);
    for (int i = 0; i < n; ++i) {
        int row = i / cols, col = i % cols;
        Place(kids[size_t(i)],
              {x0 + float(col) * (cellSize.x + spacing.x),
               padding.top + float(row) * (cellSize.y + spacing.y)},
              cellSize);
    }
}

}  // namespace engine
