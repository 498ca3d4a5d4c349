// Walking a canvas for the draw list: placing, masking and culling its elements, images and labels.
#include "engine/render/canvas_collector.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/subtree_cache.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label_grid.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace glim {

namespace {

/// The element's rectangle in its own space, from its parent's: what RectTransform::rect()
/// gives, without walking up the parents again for every element.
Rect elementRect(const RectTransform& rt, const Rect& parent) {
    Vec2 amin = rt.anchorMin(), amax = rt.anchorMax(), pivot = rt.pivot(), delta = rt.sizeDelta();
    Vec2 lo{parent.x + parent.width * amin.x, parent.y + parent.height * amin.y};
    Vec2 hi{parent.x + parent.width * amax.x, parent.y + parent.height * amax.y};
    Vec2 size = hi - lo + delta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

/// The axis-aligned box around the points added (points that are not numbers are left out).
struct Box {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void add(float x, float y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y);
        x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    bool finite() const {
        return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
    }
    Rect rect() const { return Rect::minMax(x0, y0, x1, y1); }
};

/// Children of an element with at least this many are found through a ChildIndex.
constexpr int IndexedChildCount = 256;

/// The clip rectangle (frame pixels, grown by a couple of pixels against rounding) in the local
/// space of an affine map; false when the map squashes everything to a line.
bool localRegion(const ScreenMap& m, const FrameRect& clip, Rect& out) {
    float det = m.a * m.d - m.b * m.c;
    if (!(std::fabs(det) > 1e-12f) || !std::isfinite(det)) return false;
    constexpr float Slack = 2;
    const float xs[2] = {static_cast<float>(clip.x) - Slack,
                         static_cast<float>(clip.x + clip.w) + Slack};
    const float ys[2] = {static_cast<float>(clip.y) - Slack,
                         static_cast<float>(clip.y + clip.h) + Slack};
    Box box;
    for (float x : xs)
        for (float y : ys) {
            float px = x - m.tx, py = y - m.ty;
            box.add((m.d * px - m.b * py) / det, (m.a * py - m.c * px) / det);
        }
    out = box.rect();
    return box.finite();
}

}  // namespace

CanvasCollector::Kind CanvasCollector::kindOf(const Component& c) {
    // One dynamic_cast chain per C++ type, not per component and frame: a board of thousands of
    // labels would spend most of its frame in them. A game has a few dozen types; a short list
    // searched from the last hit beats hashing.
    const std::type_info* type = &typeid(c);
    if (lastKind_ < kinds_.size() && kinds_[lastKind_].first == type)
        return kinds_[lastKind_].second;
    for (std::size_t i = 0; i < kinds_.size(); ++i)
        if (kinds_[i].first == type) {
            lastKind_ = i;
            return kinds_[i].second;
        }
    Kind k = Kind::Other;
    if (dynamic_cast<const RectTransform*>(&c))
        k = Kind::Rect;
    else if (dynamic_cast<const LabelGrid*>(&c))
        k = Kind::Grid;
    else if (dynamic_cast<const RectMask2D*>(&c))
        k = Kind::Mask;
    else if (dynamic_cast<const Image*>(&c))
        k = Kind::ImageGraphic;
    else if (dynamic_cast<const Text*>(&c))
        k = Kind::TextGraphic;
    kinds_.emplace_back(type, k);
    lastKind_ = kinds_.size() - 1;
    return k;
}

CanvasRange CanvasCollector::collect(Canvas& canvas, const Projector& view, const FrameRect& clip,
                                     DrawList& list) {
    list_ = &list;
    view_ = &view;
    CanvasRange range{static_cast<int>(list.canvasItems.size()), 0};
    GameObject& root = canvas.gameObject();
    Place place;
    place.map = view.mapFor(root.transform().localToWorld());
    place.flat = place.map.affine;
    walk(root, canvas.rect(), place, clip, true);
    range.count = static_cast<int>(list.canvasItems.size()) - range.first;
    list_ = nullptr;
    view_ = nullptr;
    return range;
}

void CanvasCollector::endFrame() {
    // Indexes of elements not walked this frame (gone, hidden, scene unloaded) are let go.
    std::erase_if(childIndexes_,
                  [this](const auto& entry) { return entry.second.lastUsed != frame_; });
    ++frame_;
}

void CanvasCollector::walk(GameObject& g, const Rect& parentRect, const Place& parent,
                           FrameRect clip, bool isRoot) {
    if (!g.activeSelf() || g.isDestroying()) return;
    Place here;
    if (isRoot) {
        here = parent;
    } else {
        const Transform& t = g.transform();
        Vec3 e = t.localEulerAngles();
        if (parent.flat && e.x == 0 && e.y == 0) {
            Vec3 p = t.localPosition(), s = t.localScale();
            float cs = 1, sn = 0;
            if (e.z != 0) {
                cs = std::cos(e.z * Deg2Rad);
                sn = std::sin(e.z * Deg2Rad);
            }
            const ScreenMap& m = parent.map;
            float l00 = cs * s.x, l01 = -sn * s.y, l10 = sn * s.x, l11 = cs * s.y;
            here.map = m;
            here.map.a = m.a * l00 + m.b * l10;
            here.map.b = m.a * l01 + m.b * l11;
            here.map.c = m.c * l00 + m.d * l10;
            here.map.d = m.c * l01 + m.d * l11;
            here.map.tx = m.a * p.x + m.b * p.y + m.tx;
            here.map.ty = m.c * p.x + m.d * p.y + m.ty;
        } else {
            here.map = view_->mapFor(t.localToWorld());
            here.flat = false;
        }
    }

    RectTransform* rt = nullptr;
    LabelGrid* grid = nullptr;
    bool masks = false;
    graphics_.clear();
    const Component* ownTransform = &g.transform();
    for (auto& c : g.components()) {
        if (c.get() == ownTransform || c->isDestroying()) continue;
        switch (kindOf(*c)) {
            case Kind::Rect:
                rt = static_cast<RectTransform*>(c.get());
                break;
            case Kind::Mask:
                masks = masks || static_cast<Behaviour*>(c.get())->enabled();
                break;
            case Kind::Grid:
                if (static_cast<Behaviour*>(c.get())->enabled())
                    grid = static_cast<LabelGrid*>(c.get());
                break;
            case Kind::ImageGraphic:
            case Kind::TextGraphic:
                if (static_cast<Behaviour*>(c.get())->enabled()) graphics_.push_back(c.get());
                break;
            default:
                break;
        }
    }
    // The root canvas's rectangle is its own (an overlay sizes itself to the screen).
    Rect rect = isRoot ? parentRect : rt ? elementRect(*rt, parentRect) : Rect{};

    if (!graphics_.empty() && rt) {
        if (clip.empty()) {
            list_->culled += static_cast<int>(graphics_.size());
        } else {
            for (Component* c : graphics_) {
                if (kindOf(*c) == Kind::ImageGraphic) {
                    addImage(*static_cast<Image*>(c), here.map, clip);
                } else {
                    const auto& txt = *static_cast<Text*>(c);
                    addLabel(txt, txt.text, txt.font, txt.fontSize(), txt.alignment, rect, here.map,
                             clip, txt.drawColor());
                }
            }
        }
    }

    if (grid) addLabelGrid(*grid, here, clip);

    if (g.childCount() == 0) return;
    if (masks && rt) {
        // Children are clipped to this element's on-screen bounds.
        const ScreenMap& map = here.map;
        FramePoint q[4] = {};
        map.map({rect.xMin(), rect.yMin(), 0}, q[0]);
        map.map({rect.xMax(), rect.yMin(), 0}, q[1]);
        map.map({rect.xMax(), rect.yMax(), 0}, q[2]);
        map.map({rect.xMin(), rect.yMax(), 0}, q[3]);
        float x0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x}),
              x1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
        float y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y}),
              y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
        FrameRect m{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
        m.w = static_cast<int>(std::ceil(x1)) - m.x;
        m.h = static_cast<int>(std::ceil(y1)) - m.y;
        clip = FrameRect::intersect(clip, m);
    }
    // Children without a RectTransform of their own get no rectangle from this one.
    Rect childParent = rt || isRoot ? rect : Rect{};
    if (culling_ && g.childCount() >= IndexedChildCount && here.flat && here.map.affine) {
        Rect region;
        const ChildIndex* index = nullptr;
        if (localRegion(here.map, clip, region)) index = childIndexFor(g, childParent);
        if (index && index->size() == g.childCount()) {
            std::vector<std::uint64_t> inView;
            index->query(region, inView);
            int visited = 0;
            for (std::size_t w = 0; w < inView.size(); ++w)
                for (std::uint64_t bits = inView[w]; bits; bits &= bits - 1) {
                    int i = static_cast<int>(w * 64) + std::countr_zero(bits);
                    walk(*g.child(i), childParent, here, clip, false);
                    ++visited;
                }
            list_->culled += g.childCount() - visited;  // children left out, not their graphics
            return;
        }
    }
    for (int i = 0; i < g.childCount(); ++i) walk(*g.child(i), childParent, here, clip, false);
}

void CanvasCollector::addImage(const Image& img, const ScreenMap& map, const FrameRect& clip) {
    // Nothing to see (the back end would blend it to nothing).
    const Color col = img.drawColor();
    if (col.to32().a == 0) return;
    CanvasItem item;
    item.source = &img;
    item.clip = clip;
    item.color = col;
    item.sprite = img.sprite.get();

    Rect local, uv;
    if (img.filledRect(local, uv)) {
        if (local.width <= 0 || local.height <= 0) return;
        FramePoint* p = item.corners;
        map.map({local.xMin(), local.yMin(), 0}, p[0]);
        map.map({local.xMax(), local.yMin(), 0}, p[1]);
        map.map({local.xMax(), local.yMax(), 0}, p[2]);
        if (!map.map({local.xMin(), local.yMax(), 0}, p[3])) return;
        if (!overlaps(p, 4, clip)) {
            ++list_->culled;
            return;
        }
        item.uv[0] = {uv.xMin(), uv.yMin()};
        item.uv[1] = {uv.xMax(), uv.yMin()};
        item.uv[2] = {uv.xMax(), uv.yMax()};
        item.uv[3] = {uv.xMin(), uv.yMax()};
        list_->canvasItems.push_back(item);
        return;
    }

    // Radial fill: a fan from the centre through the rectangle's edge. The edge points are taken
    // at the start and end of the sweep and at every corner inside it, so the pie is exact.
    float amount = img.fillAmount();
    if (amount <= 0) return;
    Rect dr = img.drawRect();
    uv = img.sprite ? img.sprite->uvRect() : Rect{0, 0, 1, 1};
    static constexpr float startAngles[4] = {-90, 0, 90, 180};
    float start = startAngles[((img.fillOrigin % 4) + 4) % 4];
    float dir = img.fillClockwise ? -1.0f : 1.0f;
    float sweep = amount * 360;
    std::vector<float> steps{0};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float s = std::fmod(dir * (corner - start), 360.0f);
        if (s < 0) s += 360;
        if (s > 0 && s < sweep) steps.push_back(s);
    }
    steps.push_back(sweep);
    std::sort(steps.begin(), steps.end());
    const int stepCount = static_cast<int>(steps.size());

    auto vertexAt = [&](Vec2 n) {
        FanVertex v;
        map.map({dr.x + n.x * dr.width, dr.y + n.y * dr.height, 0}, v.position);
        v.uv = {uv.x + n.x * uv.width, uv.y + n.y * uv.height};
        return v;
    };
    auto edgePoint = [&](float s) {
        float a = (start + dir * s) * Deg2Rad;
        float dx = std::cos(a), dy = std::sin(a);
        float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        return Vec2{0.5f + dx * t, 0.5f + dy * t};
    };
    item.kind = CanvasItem::Kind::Fan;
    item.first = static_cast<int>(list_->fanVertices.size());
    item.count = 1 + stepCount;
    list_->fanVertices.push_back(vertexAt({0.5f, 0.5f}));
    for (int i = 0; i < stepCount; ++i)
        list_->fanVertices.push_back(vertexAt(edgePoint(steps[static_cast<std::size_t>(i)])));
    list_->canvasItems.push_back(item);
}

void CanvasCollector::addLabel(const Component& source, const std::string& text,
                               const std::string& font, int fontSize, TextAnchor alignment,
                               const Rect& rect, const ScreenMap& map, const FrameRect& clip,
                               Color color) {
    // What would show nothing: no text, no size, no colour, or smaller than a pixel.
    if (text.empty() || fontSize <= 0 || color.to32().a == 0) return;
    if (static_cast<float>(fontSize) * map.pixelsPerUnit() < 1.0f) return;
    if (culling_) {
        // Text may overflow its rectangle a little; the back end checks the laid-out block again.
        const float margin = static_cast<float>(fontSize);
        FrameBox box;
        if (!map.bounds({rect.x - margin, rect.y - margin, rect.width + 2 * margin,
                         rect.height + 2 * margin},
                        box) ||
            !overlaps(box, clip)) {
            ++list_->culled;
            return;
        }
    }
    CanvasItem& item = list_->canvasItems.emplace_back();
    item.kind = CanvasItem::Kind::Label;
    item.source = &source;
    item.clip = clip;
    item.color = color;
    item.text = &text;
    item.font = &font;
    item.fontSize = fontSize;
    item.alignment = alignment;
    item.rect = rect;
    item.map = map;
}

void CanvasCollector::addLabelGrid(const LabelGrid& grid, const Place& at, const FrameRect& clip) {
    if (grid.size() == 0) return;
    if (clip.empty()) {
        list_->culled += static_cast<int>(grid.size());
        return;
    }
    // Only the cells whose labels can reach the view are visited.
    LabelGrid::Range r{0, grid.columns(), 0, grid.rows()};
    Rect region;
    if (culling_ && at.map.affine && localRegion(at.map, clip, region)) r = grid.cellsIn(region);
    if (grid.marks) {
        // Under the labels.
        CanvasItem& marks = list_->canvasItems.emplace_back();
        marks.kind = CanvasItem::Kind::Marks;
        marks.source = &grid;
        marks.clip = clip;
        marks.cells = {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        marks.map = at.map;
    }
    const ScreenMap& m = at.map;
    const Vec3 s = grid.labelScale;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const std::size_t n =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(grid.columns()) +
                static_cast<std::size_t>(x);
            const std::string& text = grid.text(n);
            if (text.empty() || !grid.shown(n)) continue;
            // The map of a label standing at the cell: moved there, then scaled.
            const Vec3 p = grid.localPositionOf(n);
            ScreenMap cell = m;
            if (m.affine) {
                cell.tx = m.tx + m.a * p.x + m.b * p.y + m.e * p.z;
                cell.ty = m.ty + m.c * p.x + m.d * p.y + m.f * p.z;
                cell.a = m.a * s.x;
                cell.b = m.b * s.y;
                cell.c = m.c * s.x;
                cell.d = m.d * s.y;
                cell.e = m.e * s.z;
                cell.f = m.f * s.z;
            } else {
                cell.toCamera = m.toCamera * Mat4::trs(p, Quat{}, s);
            }
            addLabel(grid, text, grid.font, grid.fontSize, grid.alignment, grid.labelRect, cell,
                     clip, grid.colorOf(n));
        }
    list_->culled += static_cast<int>(grid.size()) - (r.x1 - r.x0) * (r.y1 - r.y0);
}

const ChildIndex* CanvasCollector::childIndexFor(GameObject& g, const Rect& childParent) {
    ChildCache& cache = childIndexes_[cacheKeyOf(g)];
    cache.lastUsed = frame_;
    std::uint64_t revision = g.subtreeRevision();
    if (cache.valid && cache.revision == revision && cache.parentRect == childParent)
        return &cache.index;
    // Changing in this very epoch (being laid out, say): an index made now could miss what
    // changes next, so every child is visited this frame.
    cache.valid = false;
    if (revision == GameObject::changeEpoch()) return nullptr;
    std::vector<std::optional<Rect>> bounds;
    bounds.reserve(static_cast<std::size_t>(g.childCount()));
    for (int i = 0; i < g.childCount(); ++i)
        bounds.push_back(childBounds(*g.child(i), childParent));
    cache.index.build(bounds);
    cache.revision = revision;
    cache.parentRect = childParent;
    cache.valid = true;
    return &cache.index;
}

std::optional<Rect> CanvasCollector::childBounds(GameObject& child, const Rect& parentRect) {
    // Only what walk() lists from the element itself, placed the way its flat path places it;
    // any other child is visited every frame.
    if (child.childCount() > 0) return std::nullopt;
    const Transform& t = child.transform();
    Vec3 e = t.localEulerAngles();
    if (e.x != 0 || e.y != 0) return std::nullopt;
    RectTransform* rt = nullptr;
    float margin = 0;
    const Component* ownTransform = &t;
    for (auto& c : child.components()) {
        if (c.get() == ownTransform) continue;
        Kind k = kindOf(*c);
        if (k == Kind::Rect) rt = static_cast<RectTransform*>(c.get());
        // Labels may spill out of their rectangle by up to their font size (as they are culled).
        if (k == Kind::TextGraphic)
            margin = std::max(margin, static_cast<float>(static_cast<Text*>(c.get())->fontSize()));
    }
    if (!rt) return std::nullopt;
    Rect r = elementRect(*rt, parentRect);
    r = {r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin};
    Vec3 p = t.localPosition(), s = t.localScale();
    float cs = 1, sn = 0;
    if (e.z != 0) {
        cs = std::cos(e.z * Deg2Rad);
        sn = std::sin(e.z * Deg2Rad);
    }
    Box box;
    for (float lx : {r.xMin(), r.xMax()})
        for (float ly : {r.yMin(), r.yMax()})
            box.add(p.x + cs * s.x * lx - sn * s.y * ly, p.y + sn * s.x * lx + cs * s.y * ly);
    // Not a number anywhere (a NaN position): no bounds, so the child is always visited.
    if (!box.finite()) return std::nullopt;
    return box.rect();
}

}  // namespace glim
