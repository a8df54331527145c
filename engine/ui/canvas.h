#pragma once
// Canvases: the roots of UI trees. A root canvas's transform maps the 1080 × 1920 reference space
// onto the screen, so UI world coordinates are screen pixels (origin bottom-left, as the pointer).
#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Graphic;
class RectTransform;

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas, Component)
  public:
    static constexpr Vec2 kReferenceResolution{1080, 1920};

    Canvas();
    ~Canvas() override;

    int sortingOrder = 0;
    // A nested canvas sorts by its own order only with this set; otherwise by its parent canvas.
    bool overrideSorting = false;
    // A disabled canvas neither draws nor takes raycasts, nor do the canvases below it.
    bool enabled = true;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    int effectiveSortingOrder() const;
    // Screen pixels per reference unit: the reference fits the screen whole, as a letterbox would.
    float scaleFactor() const { return ScreenScaleFactor(); }
    // The root rect in reference units: the screen divided by the scale factor, so a stretched
    // blocker covers the bars beside a letterboxed reference area too.
    static Vec2 RootSize();
    static float ScreenScaleFactor();

    // Puts a root canvas at the screen's centre with the scale factor (no-op on a nested one).
    void UpdateRootTransform();
    // Brings the canvases up to date: each active root canvas whose layout changed since its last
    // refresh (or every one, when the screen size changed) is put on the screen again and has
    // every rect below it synced. A canvas whose layout did not change costs nothing.
    static void RefreshAll();
    // Marks for a refresh the canvas on `obj` or nearest above it and, with `subtree`, every
    // canvas below `obj` too. The engine calls it for every change to the tree (objects made,
    // (de)activated, re-parented, destroyed, components added or removed); a rect calls it when
    // its anchors, pivot or size change.
    static void MarkLayoutDirty(GameObject* obj, bool subtree);
    // Every canvas that exists, in creation order.
    static const std::vector<Canvas*>& All();

  private:
    bool dirty_ = true;
    std::uint64_t refreshPass_ = 0;
    mutable bool isRoot_ = true;
    mutable std::uint64_t rootVersion_ = 0;  // the layout version isRoot_ was found at
};

// Raycasts on a canvas are on unless the canvas (or the nearest canvas above it that has one)
// carries a disabled raycaster.
class GraphicRaycaster : public Component {
    ENGINE_COMPONENT(GraphicRaycaster, Component)
  public:
    bool enabled = true;
};

// One graphic to draw, as the canvas pass found it.
struct CanvasGraphic {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the nearest canvas
    int sortingOrder = 0;      // the order it draws and hit-tests by
    float alpha = 1;           // the product of the canvas groups above it
    bool raycastable = false;  // a target now: raycastTarget, groups block, raycaster on
    // The viewport of the innermost scroll view it lies in: it is seen and hit only inside it.
    const RectTransform* clip = nullptr;
};

// Every enabled graphic of an active, enabled canvas, back to front: by sorting order, then tree
// order (depth first, children after their parent, later siblings on top). Refreshes first, and
// walks the canvases only, never the rest of the world.
std::vector<CanvasGraphic> CollectCanvasGraphics();

}  // namespace engine
