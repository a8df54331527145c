#pragma once
// Simple list layouts: they place their active children from the top-left, on OnEnable, every
// Update and whenever Rebuild is called. The children's anchors go to the parent's top-left corner.
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Where a row or a column of children sits across the free width.
enum class LayoutAlign { Start, Center, End };

class LayoutGroup : public Behaviour {
    ENGINE_COMPONENT(LayoutGroup, Behaviour)
  public:
    Padding padding;
    LayoutAlign childAlignment = LayoutAlign::Start;
    // Grows or shrinks this rect's height to its children (for the content of a scroll view).
    bool fitContentHeight = false;

    virtual void Rebuild() = 0;
    void OnEnable() override { Rebuild(); }
    void Update() override { Rebuild(); }

  protected:
    RectTransform* Self() const;
    std::vector<RectTransform*> LayoutChildren() const;
    float AlignOffset(float freeWidth) const;
    // Puts the child's top-left corner at `offset` from this rect's top-left corner (y downward).
    static void Place(RectTransform* child, Vec2 offset, Vec2 size);
    void FitHeight(float contentHeight);
};

// One column, top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup, LayoutGroup)
  public:
    float spacing = 0;
    // Children take the width inside the padding; otherwise they keep their own.
    bool controlChildWidth = false;

    void Rebuild() override;
};

// Rows of equal cells, filled left to right from the top.
class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup, LayoutGroup)
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    // Columns; 0 fits as many as the width inside the padding holds (at least one).
    int constraintCount = 0;

    void Rebuild() override;
    int columnCount() const;
};

}  // namespace engine
