// RectTransform layout: rectangles from anchors, and the Transform kept in step with them.
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/ray.h"
#include "engine/meta/type_registry.h"
#include "engine/ui/canvas.h"

namespace glim {

namespace {
// Computes element rectangles from anchors, keeps each Transform and its anchored position in
// agreement, and maps between screen and local space. Sizes come down from the parent's rectangle,
// while positions pass through the Transform, which other code may also move. The layout step
// compares the Transform with where it last left it to decide which side wins. World and screen
// queries bring the parents and then the element up to date before reading any matrix.
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

bool quadContains(const std::array<Vec2, 4>& q, Vec2 p) {
    // The cross product of the diagonals is twice the quad's signed area, so one test covers both
    // windings.
    float area = cross(q[2] - q[0], q[3] - q[1]);
    if (!(std::fabs(area) > 1e-6f)) return false;  // flat, or NaN corners
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = q[static_cast<std::size_t>(i)];
        Vec2 b = q[static_cast<std::size_t>((i + 1) % 4)];
        // The sign tells on which side of the edge the point lies. For the unit square (0,0),
        // (0,1), (1,1), (1,0), the centre gives -0.5 at the first edge and stays negative all
        // round; (2, 0.5) gives -2 there but +1 at the third edge, so it is outside. Zero, on an
        // edge's line, sets neither flag.
        float c = cross(b - a, p - a);
        if (c > 0) anyPositive = true;
        if (c < 0) anyNegative = true;
    }
    return !(anyPositive && anyNegative);
}

// --- fields ----------------------------------------------------------------------------------

// Each setter first takes in any move of the Transform (and places the canvas and parents), then
// lays out with the new value.
void RectTransform::setAnchorMin(Vec2 v) {
    applyLayout();
    if (anchorMin_ != v) markOwnerChanged();
    anchorMin_ = v;
    applySelf();
}

void RectTransform::setAnchorMax(Vec2 v) {
    applyLayout();
    if (anchorMax_ != v) markOwnerChanged();
    anchorMax_ = v;
    applySelf();
}

Vec2 RectTransform::anchoredPosition() const {
    applyLayout();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    // Needed before the assignment: if the Transform had moved since the last layout, applySelf()
    // would take that move as the newer value and overwrite v.
    applyLayout();
    if (anchoredPosition_ != v) markOwnerChanged();
    anchoredPosition_ = v;
    applySelf();
}

void RectTransform::setSizeDelta(Vec2 v) {
    applyLayout();
    if (sizeDelta_ != v) markOwnerChanged();
    sizeDelta_ = v;
    applySelf();
}

void RectTransform::setPivot(Vec2 v) {
    applyLayout();
    if (pivot_ != v) markOwnerChanged();
    pivot_ = v;
    applySelf();
}

// --- layout ----------------------------------------------------------------------------------

Rect RectTransform::parentRect() const {
    // Looks at the direct parent alone. If that has neither component, the anchors span nothing
    // and the element's size is its sizeDelta.
    GameObject* p = gameObject().parent();
    if (!p) return {};
    if (auto* prt = p->getComponent<RectTransform>()) return prt->rect();
    if (auto* c = p->getComponent<Canvas>()) return c->rect();
    return {};
}

// Depends on the rectangles above, not on the Transform, so it needs no layout pass first. In a
// parent 200 wide, anchors 0.25 to 0.75 span 100; a sizeDelta of 10 makes the width 110, and pivot
// 0.5 puts the left edge at -55.
Rect RectTransform::rect() const {
    if (auto* c = getComponent<Canvas>(); c && c->drivesLayout()) return c->rect();
    Rect pr = parentRect();
    Vec2 lo{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    Vec2 hi{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
    Vec2 size = hi - lo + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The pivot picks a point between the anchors: in a parent from -100 to 100, anchors 0 and 1 with
// pivot 0.25 give -50.
Vec2 RectTransform::anchorReference(const Rect& pr) const {
    Vec2 lo{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    Vec2 hi{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::applySelf() const {
    if (auto* c = getComponent<Canvas>(); c && c->drivesLayout()) {
        // The canvas places this object itself, so the anchors are not used here.
        c->drive();
        return;
    }
    Transform& t = transform();
    Vec3 lp = t.localPosition();
    Vec2 ref = anchorReference(parentRect());
    // With the reference at 10 and anchoredPosition 5, the first layout puts x at 15. If a tween
    // then sets x to 18, this branch makes anchoredPosition 8. If instead the reference moves to
    // 20, the other branch puts x at 25. Recording the result in applied_ makes each outside move
    // count once.
    if (hasApplied_ && (lp.x != applied_.x || lp.y != applied_.y)) {
        anchoredPosition_ = Vec2{lp.x, lp.y} - ref;
        applied_ = {lp.x, lp.y};
    } else {
        Vec2 want = ref + anchoredPosition_;
        // Local z is carried over, since layout governs x and y only.
        if (want.x != lp.x || want.y != lp.y) t.setLocalPosition({want.x, want.y, lp.z});
        applied_ = want;
    }
    hasApplied_ = true;
}

void RectTransform::applyLayout() const {
    // Parents first: a world position depends on every Transform above.
    std::vector<const RectTransform*> chain;
    // Parents without a RectTransform are skipped, but the climb goes on past them to the root.
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (auto* rt = g->getComponent<RectTransform>()) chain.push_back(rt);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->applySelf();
}

// In a parent 200 wide, anchors 0 to 0.25 span 50, so asking for 80 stores a sizeDelta of 30. That
// holds for the parent's present size: with anchors apart, a later change of the parent changes
// this element too.
void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    applyLayout();
    Rect pr = parentRect();
    Vec2 before = sizeDelta_;
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    if (sizeDelta_ != before) markOwnerChanged();
    applySelf();
}

// --- screen mapping --------------------------------------------------------------------------

Canvas* RectTransform::canvas() const {
    return Canvas::rootCanvasOf(gameObject());
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    applyLayout();
    Rect r = rect();
    Mat4 m = transform().localToWorld();
    return {m.transformPoint({r.xMin(), r.yMin(), 0}), m.transformPoint({r.xMin(), r.yMax(), 0}),
            m.transformPoint({r.xMax(), r.yMax(), 0}), m.transformPoint({r.xMax(), r.yMin(), 0})};
}

bool RectTransform::screenCorners(std::array<Vec2, 4>& out) const {
    Canvas* c = canvas();
    if (!c) return false;
    auto world = worldCorners();
    if (c->renderMode == RenderMode::ScreenSpaceOverlay) {
        // On an overlay canvas world x and y already are logical screen pixels, so no camera is
        // involved.
        for (std::size_t i = 0; i < 4; ++i) out[i] = world[i].xy();
        return true;
    }
    Camera* cam = c->eventCamera();
    if (!cam) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        Vec3 s = cam->worldToScreenPoint(world[i]);
        // A failure here can leave earlier corners written, so use `out` only when the result is
        // true.
        if (s.z < 0) return false;
        out[i] = s.xy();
    }
    return true;
}

Rect RectTransform::screenRect() const {
    std::array<Vec2, 4> q;
    if (!screenCorners(q)) return {};
    // A rotated or mirrored element's corners are in no fixed screen order, so all four take part
    // in the bounds.
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (auto& p : q) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::minMax(x0, y0, x1, y1);
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    std::array<Vec2, 4> q;
    return screenCorners(q) && quadContains(q, screen);
}

// The point may lie outside the rectangle; ScrollRect relies on this to follow a drag past the
// view's edge. `local` is written only on success.
bool RectTransform::screenPointToLocal(Vec2 screen, Vec2& local) const {
    Canvas* c = canvas();
    if (!c) return false;
    std::array<Vec2, 4> q;
    // A flat element has no inverse; its corners tell without inverting anything.
    if (!screenCorners(q) || !(std::fabs(cross(q[2] - q[0], q[3] - q[1])) > 1e-6f)) return false;
    Ray ray;
    if (c->renderMode == RenderMode::ScreenSpaceOverlay) {
        // Starts well before the element in z, so that a tilted plane can still lie ahead of the
        // ray.
        ray = Ray({screen.x, screen.y, transform().position().z - 1e4f}, {0, 0, 1});
    } else {
        Camera* cam = c->eventCamera();
        if (!cam) return false;
        ray = cam->screenPointToRay({screen.x, screen.y, 0});
    }
    Plane plane(transform().forward(), transform().position());
    float enter = 0;
    if (!plane.raycast(ray, enter)) return false;
    Vec3 p = transform().inverseTransformPoint(ray.getPoint(enter));
    local = p.xy();
    return true;
}

// These are bound as members, so writing through them bypasses the setters; the next layout picks
// the values up. The applied state is not registered, so a new element is first placed from its
// anchoredPosition.
void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .field("sizeDelta", &RectTransform::sizeDelta_)
        .field("pivot", &RectTransform::pivot_);
}

GLIM_REGISTER(RectTransform);

}  // namespace glim
