// DrawList: what a frame draws, worked out without any back end. Its stages: collect (the
// sprites, meshes, particle systems and canvases of the loaded scenes, from per-root lists kept
// while the roots' stamps hold; each canvas's images and labels), cull (cameras hidden by a later
// one that clears the whole frame; what a camera's layers or its part of the frame leave out,
// down to a canvas's images, labels and the cells of a label grid), order (sorting order, then
// farther before nearer, then scene order; a canvas's parents before their children) and clip
// (each camera's part of the frame, narrowed by masks; each sprite's and image's corners in frame
// pixels). A back end (the SDL submitter in app/, a GPU or an Android one) only submits what it
// lists.
#pragma once

#include <vector>

#include "engine/core/subtree_cache.h"
#include "engine/gfx/color.h"
#include "engine/gfx/frame_view.h"
#include "engine/render/canvas_collector.h"
#include "engine/render/canvas_item.h"

namespace glim {

class Camera;
class Canvas;
class Component;
class ParticleSystem;

struct DrawItem {
    enum class Kind { Sprite, Mesh, WorldCanvas };
    Kind kind = Kind::Sprite;
    Component* component = nullptr;
    int order = 0;    ///< sorting order
    int seq = 0;      ///< scene order
    float depth = 0;  ///< along the camera's view
    /// Sprites: the picture's corners in frame pixels (its bottom left, bottom right, top right
    /// and top left, flips applied) and their texture coordinates (origin bottom left).
    FramePoint corners[4];
    Vec2 uv[4];
    /// World canvases: what they draw.
    CanvasRange canvas;
};

/// A screen overlay canvas and what it draws.
struct OverlayCanvas {
    Canvas* canvas = nullptr;
    CanvasRange items;
};

/// One camera's share of the frame.
struct CameraPass {
    CameraPass(Camera& c, int width, int height) : camera(&c), view(c, width, height) {}
    Camera* camera;
    Projector view;
    /// Its part of the frame, within the frame (empty: it draws nothing).
    FrameRect clip;
    /// Paints its part with `background` (opaque) first.
    bool clears = false;
    Color background;
    /// Back to front.
    std::vector<DrawItem> items;
    /// Sparkles, over the world they burst from.
    std::vector<ParticleSystem*> effects;
};

struct DrawList {
    int width = 0, height = 0;
    /// No camera paints the whole frame first: it starts black.
    bool clearFirst = true;
    std::vector<CameraPass> passes;
    /// Screen overlays by sorting order, over everything.
    std::vector<OverlayCanvas> overlays;
    /// What the canvases draw, each canvas's items together.
    std::vector<CanvasItem> canvasItems;
    std::vector<FanVertex> fanVertices;
    /// Cameras left out because a later one clears the whole frame.
    int hiddenCameras = 0;
    /// Left out for lying outside their camera's part of the frame: sprites, meshes, images,
    /// labels, label-grid cells, and the children an element's index of many children skips.
    int culled = 0;
};

class DrawListBuilder {
  public:
    /// The list for a `width` x `height` frame of the loaded scenes as they are now. Canvases are
    /// listed as laid out (the event system lays them out at the render step).
    const DrawList& build(int width, int height);
    const DrawList& list() const { return list_; }
    /// Off: every element, label and cell of a canvas is listed, even off screen (to measure
    /// what culling saves; the clips still hold).
    void setCulling(bool on) { canvases_.setCulling(on); }

  private:
    enum class Kind { Other, Sprite, Mesh, Particles, Canvas };
    Kind kindOf(const Component& c);
    void collect(std::vector<DrawItem>& items, std::vector<ParticleSystem*>& effects);
    /// Culls and places one item for a pass; false when it is not drawn.
    bool place(DrawItem& item, const CameraPass& pass);

    DrawList list_;
    RootListCache<Component*> drawables_;
    CanvasCollector canvases_;
    std::vector<std::pair<const std::type_info*, Kind>> kinds_;
};

}  // namespace glim
