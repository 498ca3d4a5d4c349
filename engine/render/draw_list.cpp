// Building a frame's draw list: collect, cull, order, clip.
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/fx/particle_system.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/ui/canvas.h"

namespace glim {

// Turns the loaded scenes into one frame's draw list. build() empties the list, has collect()
// gather the drawables once, then runs through the cameras that can still be seen: place() culls
// and maps a copy of each item per camera, the survivors are sorted, and sparkles follow. Overlay
// canvases are set aside by collect() and filled last. Meshes and canvases append to vectors
// shared by the whole frame and keep only ranges into them, so those vectors are emptied at the
// start of a build and nowhere else.
DrawListBuilder::Kind DrawListBuilder::kindOf(const Component& c) {
    // One dynamic_cast chain per C++ type, not per component and frame.
    const std::type_info* type = &typeid(c);
    for (const auto& [t, k] : kinds_)
        if (t == type) return k;
    // The casts also match derived classes, so a subclass of SpriteRenderer is listed as a sprite.
    // A type that fits none is remembered as Other and skips the chain next time too.
    Kind k = Kind::Other;
    if (dynamic_cast<const SpriteRenderer*>(&c))
        k = Kind::Sprite;
    else if (dynamic_cast<const MeshRenderer*>(&c))
        k = Kind::Mesh;
    else if (dynamic_cast<const ParticleSystem*>(&c))
        k = Kind::Particles;
    else if (dynamic_cast<const Canvas*>(&c))
        k = Kind::Canvas;
    kinds_.emplace_back(type, k);
    return k;
}

void DrawListBuilder::collect(std::vector<DrawItem>& items, std::vector<ParticleSystem*>& effects) {
    // A board of thousands of cells would cost a walk over every one of them each frame; a
    // subtree is walked again only when something in it changed.
    drawables_.beginPass();
    // Only the component's type and its destruction are tested here, because the result is kept
    // across frames. Whatever may differ from frame to frame (enabled, sprite, sorting order,
    // render mode) is read afresh in the loop below.
    auto gather = [this](GameObject& root, std::vector<Component*>& out) {
        root.visit(false, [&](GameObject& g) {
            const Component* ownTransform = &g.transform();
            for (auto& c : g.components())
                if (c.get() != ownTransform && !c->isDestroying() && kindOf(*c) != Kind::Other)
                    out.push_back(c.get());
            return true;
        });
    };
    int seq = 0;
    for (Scene* scene : Runtime::current().scenes().loadedScenes())
        for (std::size_t r = 0; r < scene->rootCount(); ++r)
            for (Component* comp : drawables_.get(*scene->root(r), gather)) {
                const GameObject& g = comp->gameObject();
                // Tested again although gather did so: a kept list may date from an earlier frame,
                // and the component may have been marked for destruction since.
                if (comp->isDestroying() || !g.activeInHierarchy()) continue;
                switch (kindOf(*comp)) {
                    case Kind::Sprite: {
                        auto* sr = static_cast<SpriteRenderer*>(comp);
                        if (sr->enabled() && sr->sprite)
                            items.push_back({DrawItem::Kind::Sprite, sr, sr->sortingOrder, seq++});
                        break;
                    }
                    case Kind::Mesh: {
                        auto* mr = static_cast<MeshRenderer*>(comp);
                        if (mr->enabled())
                            items.push_back({DrawItem::Kind::Mesh, mr, mr->sortingOrder, seq++});
                        break;
                    }
                    case Kind::Particles: {
                        auto* ps = static_cast<ParticleSystem*>(comp);
                        if (!ps->particles().empty()) effects.push_back(ps);
                        break;
                    }
                    case Kind::Canvas: {
                        auto* cv = static_cast<Canvas*>(comp);
                        if (!cv->enabled() || !cv->isRootCanvas()) break;
                        // An overlay belongs to no camera, so it gets no DrawItem; its empty range
                        // is filled at the end of build().
                        if (cv->renderMode == RenderMode::ScreenSpaceOverlay)
                            list_.overlays.push_back({cv, {}});
                        else
                            items.push_back(
                                {DrawItem::Kind::WorldCanvas, cv, cv->sortingOrder, seq++});
                        break;
                    }
                    case Kind::Other:
                        break;
                }
            }
    drawables_.endPass();
}

// The item is the caller's copy for this one camera. On false it may be half written, and the
// caller drops it.
bool DrawListBuilder::place(DrawItem& item, const CameraPass& pass) {
    Component& c = *item.component;
    if (!pass.camera->drawsLayer(c.gameObject().layer())) return false;
    if (item.kind == DrawItem::Kind::WorldCanvas) {
        auto& canvas = static_cast<Canvas&>(c);
        // A world canvas is listed for its event camera alone; the other cameras pass over it
        // before its elements are walked.
        if (canvas.eventCamera() != pass.camera) return false;
        item.canvas = canvases_.collect(canvas, pass.view, pass.clip, list_);
        return true;
    }
    ScreenMap map = pass.view.mapFor(c.transform().localToWorld());
    if (item.kind == DrawItem::Kind::Mesh) {
        auto* filter = c.gameObject().getComponent<MeshFilter>();
        // Nothing to draw.
        if (!filter || !filter->mesh || filter->mesh->vertices().empty() ||
            filter->mesh->indices().empty())
            return false;
        const Mesh& mesh = *filter->mesh;
        Vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
        FramePoint box[8];
        int mapped = 0;
        for (int i = 0; i < 8; ++i) {
            // The bits of i pick the corner: i = 5 is binary 101, so high x, low y, high z. A
            // corner that cannot be mapped leaves its slot to the next one.
            Vec3 p{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
            if (map.map(p, box[mapped])) ++mapped;
        }
        // Wholly behind the camera, or wholly in front of it and outside its part of the frame.
        if (mapped == 0 || (mapped == 8 && !overlaps(box, 8, pass.clip))) {
            // Counted per camera: an item outside the view of two cameras adds two.
            ++list_.culled;
            return false;
        }
        listMesh(item, mesh, map);
        return true;
    }
    const auto& r = static_cast<const SpriteRenderer&>(c);
    const Sprite& s = *r.sprite;
    Rect lb = s.localBounds(), uv = s.uvRect();
    float x0 = lb.xMin(), x1 = lb.xMax(), y0 = lb.yMin(), y1 = lb.yMax();
    // Flipping mirrors the picture about the pivot.
    if (r.flipX) {
        // The old x1 must be saved before it is overwritten. Bounds -1..3 become -3..1, so x0
        // stays the smaller and the corners keep their order.
        float left = -x1;
        x1 = -x0;
        x0 = left;
    }
    if (r.flipY) {
        float bottom = -y1;
        y1 = -y0;
        y0 = bottom;
    }
    // One corner that cannot be mapped drops the whole sprite, without counting it as culled.
    if (!map.map({x0, y0, 0}, item.corners[0]) || !map.map({x1, y0, 0}, item.corners[1]) ||
        !map.map({x1, y1, 0}, item.corners[2]) || !map.map({x0, y1, 0}, item.corners[3]))
        return false;
    if (!overlaps(item.corners, 4, pass.clip)) {
        ++list_.culled;
        return false;
    }
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    // The corners were mirrored only in place, so the picture is turned by swapping its edges:
    // with u from 0.25 to 0.5, the left corners now take 0.5.
    if (r.flipX) std::swap(u0, u1);
    if (r.flipY) std::swap(v0, v1);
    item.uv[0] = {u0, v0};
    item.uv[1] = {u1, v0};
    item.uv[2] = {u1, v1};
    item.uv[3] = {u0, v1};
    return true;
}

void DrawListBuilder::listMesh(DrawItem& item, const Mesh& mesh, const ScreenMap& map) {
    const auto& r = static_cast<const MeshRenderer&>(*item.component);
    const Material* mat = r.sharedMaterial().get();
    const Color tint = mat ? mat->color : Color::white();
    // This shader draws its colour alone, so a texture set on the material is ignored.
    const bool colourOnly = mat && mat->shader == "Unlit/Color";
    MeshRange& m = item.mesh;
    item.texture = nullptr;
    if (mat && mat->mainTexture && !colourOnly) {
        item.texture = mat->mainTexture;
        m.repeat = mat->mainTexture->wrapMode() == TextureWrapMode::Repeat;
    }
    const Vec2 uvScale = mat ? mat->mainTextureScale : Vec2{1, 1};
    const Vec2 uvOffset = mat ? mat->mainTextureOffset : Vec2{0, 0};
    m.plainUv = uvScale == Vec2{1, 1} && uvOffset == Vec2{0, 0};
    m.lines = mesh.topology() == MeshTopology::Lines;

    const auto& verts = mesh.vertices();
    const auto& uvs = mesh.uv();
    const auto& cols = mesh.colors();
    m.firstVertex = static_cast<int>(list_.meshVertices.size());
    m.vertexCount = static_cast<int>(verts.size());
    for (std::size_t i = 0; i < verts.size(); ++i) {
        MeshVertex& v = list_.meshVertices.emplace_back();
        // A vertex behind the camera is still stored, with inFront false; leaving it out would
        // shift every later vertex away from the indices that name it.
        v.inFront = map.map(verts[i], v.position);
        v.color = (cols.empty() ? Color::white() : cols[i]) * tint;
        const Vec2 t = uvs.empty() ? Vec2{0, 0} : uvs[i];
        // For example, 0.5 with scale 2 and offset 0.25 gives 1.25, past the edge, where the
        // repeat flag matters.
        v.uv = {t.x * uvScale.x + uvOffset.x, t.y * uvScale.y + uvOffset.y};
    }
    const auto& idx = mesh.indices();
    m.firstIndex = static_cast<int>(list_.meshIndices.size());
    m.indexCount = static_cast<int>(idx.size());
    // Indices are copied unchanged and count from the mesh's own first vertex: with firstVertex
    // 100, index 2 means meshVertices[102].
    list_.meshIndices.insert(list_.meshIndices.end(), idx.begin(), idx.end());
}

void DrawListBuilder::listSparkles(const ParticleSystem& ps, CameraPass& pass) {
    // Particles live in world space.
    const ScreenMap map = pass.view.mapFor(Mat4{});
    for (const Particle& p : ps.particles()) {
        FramePoint c;
        if (!map.map(p.position, c)) continue;
        float half = p.size * map.pixelsPerUnit() * 0.5f;
        // Without an affine map the scale changes with depth, so the size is measured at the
        // particle itself, by mapping a second point one particle size above it.
        if (!map.affine) {
            FramePoint up;
            if (!map.map(p.position + Vec3{0, p.size, 0}, up)) continue;
            half = std::hypot(up.x - c.x, up.y - c.y) * 0.5f;
        }
        // At least one pixel each way, so a tiny or distant sparkle still covers a 2 x 2 square.
        half = std::max(half, 1.0f);
        // Frame y grows downwards, hence the bottom corners take c.y + half.
        SparkleQuad q{{{c.x - half, c.y + half},
                       {c.x + half, c.y + half},
                       {c.x + half, c.y - half},
                       {c.x - half, c.y - half}},
                      p.color};
        if (!overlaps(q.corners, 4, pass.clip)) continue;
        // Fades linearly with age: at 0.75 of its life a particle keeps a quarter of its alpha.
        q.color.a *= clamp01(1 - p.normalizedAge());
        pass.sparkles.push_back(q);
    }
}

const DrawList& DrawListBuilder::build(int width, int height) {
    list_.width = width;
    list_.height = height;
    list_.passes.clear();
    list_.overlays.clear();
    list_.canvasItems.clear();
    list_.fanVertices.clear();
    list_.meshVertices.clear();
    list_.meshIndices.clear();
    list_.hiddenCameras = 0;
    list_.culled = 0;
    list_.clearFirst = true;
    // Without a runtime the caller gets an empty list with clearFirst set, not the previous
    // frame's, because the resets come first.
    if (!Runtime::exists()) return list_;
    // Changes from here on get a newer stamp than anything the kept lists are built from now.
    GameObject::beginChangeEpoch();

    std::vector<DrawItem> items;
    std::vector<ParticleSystem*> effects;
    collect(items, effects);
    // Stable, so overlays of equal sorting order stay in the scene order collect() found them in.
    std::stable_sort(list_.overlays.begin(), list_.overlays.end(),
                     [](const OverlayCanvas& a, const OverlayCanvas& b) {
                         return a.canvas->sortingOrder < b.canvas->sortingOrder;
                     });

    std::vector<Camera*> cameras = Camera::allCameras();
    const FrameRect frame{0, 0, width, height};
    auto clearsWholeFrame = [&](const Camera& cam) {
        return (cam.clearFlags == CameraClearFlags::SolidColor ||
                cam.clearFlags == CameraClearFlags::Skybox) &&
               Projector(cam, width, height).clip().covers(width, height);
    };
    // A camera that clears the whole frame to an opaque colour hides every camera before it.
    std::size_t first = 0;
    // Searches from the last camera back. The index is compared before it is decremented, so the
    // unsigned value is never used after wrapping, and an empty list is skipped.
    for (std::size_t i = cameras.size(); i-- > 0;)
        if (clearsWholeFrame(*cameras[i])) {
            first = i;
            break;
        }
    list_.hiddenCameras = static_cast<int>(first);
    // first is 0 both when camera 0 clears the frame and when none does, so the test is repeated;
    // the size check guards the case of no cameras.
    list_.clearFirst = first >= cameras.size() || !clearsWholeFrame(*cameras[first]);

    for (std::size_t i = first; i < cameras.size(); ++i) {
        Camera& cam = *cameras[i];
        CameraPass& pass = list_.passes.emplace_back(cam, width, height);
        pass.clip = FrameRect::intersect(pass.view.clip(), frame);
        pass.clears = cam.clearFlags == CameraClearFlags::SolidColor ||
                      cam.clearFlags == CameraClearFlags::Skybox;
        pass.background = cam.backgroundColor;
        // The pass stays in the list, only without items.
        if (pass.clip.empty()) continue;
        for (const DrawItem& it : items) {
            DrawItem v = it;
            if (!place(v, pass)) continue;
            // Depth is taken at the transform's position, not at the nearest corner, so a large
            // mesh sorts by its origin.
            v.depth = pass.view.depthOf(it.component->transform().position());
            pass.items.push_back(v);
        }
        // Sorting order first; then farther before nearer; then scene order.
        std::stable_sort(pass.items.begin(), pass.items.end(),
                         [](const DrawItem& a, const DrawItem& b) {
                             // Order 0 at depth 10 comes first, then order 0 at depth 5, then
                             // order 1 at depth 20: depth counts only within one sorting order.
                             if (a.order != b.order) return a.order < b.order;
                             if (a.depth != b.depth) return a.depth > b.depth;
                             return a.seq < b.seq;
                         });
        for (ParticleSystem* ps : effects)
            if (cam.drawsLayer(ps->gameObject().layer())) listSparkles(*ps, pass);
    }
    const Projector overlay = Projector::overlay(width, height);
    for (OverlayCanvas& o : list_.overlays)
        o.items = canvases_.collect(*o.canvas, overlay, overlay.clip(), list_);
    // Must follow the overlays as well as the cameras: elements not walked by now lose their child
    // index and would need it rebuilt.
    canvases_.endFrame();
    return list_;
}

}  // namespace glim
