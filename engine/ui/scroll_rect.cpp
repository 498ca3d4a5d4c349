// ScrollRect: normalised positions and clamped dragging of the content.
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/meta/type_registry.h"

namespace glim {

namespace {
// Scrolls content by measuring it and the view in the view's local space, then shifting the
// content's anchored position. Normalised positions and drags share that measurement and the same
// move step. A drag records the pointer and the content's lower corner at its start, and later
// events are ignored unless that succeeded. The axis helper lets one piece of code serve x and y.
float& axisOf(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

bool ScrollRect::bounds(Bounds& out) const {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c) return false;
    Rect vr = view->rect();
    out.viewMin = vr.min();
    out.viewMax = vr.max();
    auto corners = c->worldCorners();
    // The content's layout above covers the view only if the view is one of its parents, so the
    // view is brought up to date before its matrix is read.
    view->applyLayout();
    Mat4 toView = view->transform().worldToLocal();
    bool first = true;
    for (const Vec3& w : corners) {
        Vec2 p = toView.transformPoint(w).xy();
        if (first) {
            out.contentMin = out.contentMax = p;
            first = false;
            continue;
        }
        // Taking the extremes of all four corners gives an upright box even when the content is
        // rotated or scaled relative to the view.
        out.contentMin = {std::min(out.contentMin.x, p.x), std::min(out.contentMin.y, p.y)};
        out.contentMax = {std::max(out.contentMax.x, p.x), std::max(out.contentMax.y, p.y)};
    }
    return true;
}

// 0 means the left or bottom edges meet, 1 the right or top ones. With the view from -50 to 50 and
// content from -200 to 100, 200 is hidden and the result is (-50 + 200) / 200 = 0.75. The result
// is not clamped.
float ScrollRect::normalizedPosition(int axis) const {
    Bounds b;
    if (!bounds(b)) return 0;
    float hidden = axisOf(b.contentMax, axis) - axisOf(b.contentMin, axis) -
                   (axisOf(b.viewMax, axis) - axisOf(b.viewMin, axis));
    if (hidden <= 0) return 0;
    return (axisOf(b.viewMin, axis) - axisOf(b.contentMin, axis)) / hidden;
}

void ScrollRect::setNormalizedPosition(int axis, float v) {
    Bounds b;
    if (!bounds(b)) return;
    v = clamp01(v);
    float hidden = axisOf(b.contentMax, axis) - axisOf(b.contentMin, axis) -
                   (axisOf(b.viewMax, axis) - axisOf(b.viewMin, axis));
    if (hidden <= 0) return;
    Vec2 offset;
    // The inverse of normalizedPosition(): in the same example 0.75 asks for a lower edge at -50 -
    // 150 = -200, and the offset is the distance from the present one.
    axisOf(offset, axis) = axisOf(b.viewMin, axis) - v * hidden - axisOf(b.contentMin, axis);
    moveContent(offset);
}

void ScrollRect::moveContent(Vec2 viewOffset) {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c || viewOffset == Vec2{}) return;
    // Transformed as a vector, so scale and rotation apply but translation doesn't. The anchored
    // position is measured in the content's parent, hence the second conversion: 10 in a view of
    // scale 2 is 20 in the world, and 5 under a parent of scale 4.
    Vec3 world = view->transform().localToWorld().transformVector(viewOffset);
    Vec3 local = world;
    if (Transform* p = c->transform().parent()) local = p->worldToLocal().transformVector(world);
    c->setAnchoredPosition(c->anchoredPosition() + local.xy());
}

void ScrollRect::onBeginDrag(PointerEventData& e) {
    RectTransform* view = viewRect();
    if (!view || !content.get()) return;
    if (!view->screenPointToLocal(e.position, dragStartPointer_)) return;
    Bounds b;
    if (!bounds(b)) return;
    dragStartContent_ = b.contentMin;
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& e) {
    if (!dragging_) return;
    RectTransform* view = viewRect();
    Vec2 pointer;
    Bounds b;
    if (!view || !view->screenPointToLocal(e.position, pointer) || !bounds(b)) return;
    // Where the drag puts the content, then kept inside the view; in the view's space throughout.
    Vec2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float size = axisOf(b.contentMax, axis) - axisOf(b.contentMin, axis);
        float viewMin = axisOf(b.viewMin, axis), viewMax = axisOf(b.viewMax, axis);
        // Content that fits stays put. This also keeps the clamp's lower limit from exceeding its
        // upper one, which std::clamp requires.
        if (size <= viewMax - viewMin) continue;
        // Measured from the drag's start rather than by adding up movements, so after overshooting
        // an edge the pointer must come back before the content moves again.
        float wantMin = axisOf(dragStartContent_, axis) + axisOf(pointer, axis) -
                        axisOf(dragStartPointer_, axis);
        // With the view from -50 to 50 and size 300, the lower edge stays within -250 to -50, so
        // no gap opens at either end.
        wantMin = std::clamp(wantMin, viewMax - size, viewMin);
        axisOf(offset, axis) = wantMin - axisOf(b.contentMin, axis);
    }
    moveContent(offset);
}

void ScrollRect::onEndDrag(PointerEventData&) {
    dragging_ = false;
}

// The drag state is left out, as it has meaning only between a drag's begin and end.
void ScrollRect::describe(TypeBuilder<ScrollRect>& t) {
    t.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical);
}

GLIM_REGISTER(ScrollRect);

}  // namespace glim
