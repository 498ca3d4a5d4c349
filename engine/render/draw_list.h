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

#include <memory>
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
class Mesh;
class Texture2D;

/// A mesh's vertex as the frame draws it.
struct MeshVertex {
    FramePoint position;
    /// False: behind the camera's near plane; its triangles and lines are left out.
    bool inFront = true;
    Color color;  ///< the vertex's colour times the material's
    Vec2 uv;      ///< scaled and moved by the material; origin bottom left
};

/// Where a mesh's vertices and indices lie in the list, and how it is drawn.
struct MeshRange {
    int firstVertex = 0, vertexCount = 0;
    /// Into the mesh's own vertices: triangles, or pairs of line ends with `lines`.
    int firstIndex = 0, indexCount = 0;
    bool lines = false;
    /// The texture wraps round (texture coordinates may run past 0..1).
    bool repeat = false;
    /// The material neither scales nor moves the texture coordinates.
    bool plainUv = true;
};

/// A sparkle of a particle system: a square facing the camera, in frame pixels.
struct SparkleQuad {
    /// Bottom left, bottom right, top right, top left.
    FramePoint corners[4];
    Color color;  ///< faded by the particle's age
};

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
    /// Meshes: their vertices and indices (DrawList::meshVertices, meshIndices) and their
    /// picture (none: vertex colours only).
    MeshRange mesh;
    std::shared_ptr<Texture2D> texture;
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
    /// Sparkles, over the world they burst from, in the order of their systems.
    std::vector<SparkleQuad> sparkles;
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
    std::vector<MeshVertex> meshVertices;
    std::vector<int> meshIndices;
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
    /// Lists a mesh's vertices and indices as the pass sees them.
    void listMesh(DrawItem& item, const Mesh& mesh, const ScreenMap& map);
    void listSparkles(const ParticleSystem& ps, CameraPass& pass);

    DrawList list_;
    RootListCache<Component*> drawables_;
    CanvasCollector canvases_;
    std::vector<std::pair<const std::type_info*, Kind>> kinds_;
};

}  // namespace glim
