// SceneRenderer: the SDL submitter of a frame's draw list (engine/render/draw_list.h): every
// camera's pass, then the overlay canvases, into a FrameTarget; RenderPhase runs it at the
// frame's render step.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/frame_target.h"
#include "app/geometry_batch.h"
#include "app/label_mark_drawing.h"
#include "app/screen_map.h"
#include "app/text_renderer.h"
#include "app/texture_cache.h"
#include "engine/core/runtime.h"
#include "engine/render/draw_list.h"

namespace glim {
class LabelGrid;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class Text;
}  // namespace glim

namespace glim::app {

struct RectQuad;

class SceneRenderer {
  public:
    explicit SceneRenderer(FrameTarget& target);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Draws the loaded scenes as they are now. Canvases are drawn as laid out: the event system
    /// lays them out at the render step; outside a frame, call EventSystem::applyLayout first.
    void drawFrame();
    /// Drops every SDL texture (after the renderer lost them).
    void resetTextures();

    TextureCache& textures() { return textures_; }
    /// Off: every element and label is visited, laid out and drawn even when off screen (to
    /// measure what culling saves).
    void setCulling(bool on) {
        drawList_.setCulling(on);
        text_.setCulling(on);
    }

    /// Off: every copy goes to SDL as it comes: a scaled one running past the frame whole (SDL
    /// stretches all of it), an opaque one blended, one at no opacity drawn (to compare the
    /// frames, which are the same pixels either way).
    void setShortcuts(bool on) { shortcuts_ = on; }
    /// Off: copies SDL blends through its general blitter (tinted ones, nearest ones stretched
    /// inside the frame) are blended by SDL, not by our faster blend of the same bytes (to measure
    /// what ours saves).
    void setOwnBlits(bool on) { ownBlits_ = on; }

    struct Stats {
        int cameras = 0;
        int hiddenCameras = 0;  ///< not drawn: a later camera clears the whole frame
        int sprites = 0;        ///< sprites, meshes and images drawn
        int culled = 0;  ///< left out for lying outside their camera's view (or, for an element
                         ///< with hundreds of children, those of its children)
        int glyphs = 0;
        int particles = 0;
        int drawCalls = 0;
    };
    /// What the last frame drew.
    const Stats& stats() const { return stats_; }

  private:
    void drawPass(const DrawList& list, const CameraPass& pass);
    /// A canvas's images and labels, as the list has them.
    void drawCanvas(const DrawList& list, CanvasRange items);
    void drawImage(const DrawList& list, const CanvasItem& item);
    /// The grid's marks of the cells in `cells` (columns x .. x + w, rows y .. y + h).
    void drawLabelMarks(const LabelGrid& grid, const SDL_Rect& cells, const ScreenMap& map,
                        const SDL_Rect& clip);
    void drawSprite(const DrawItem& item);
    void drawMesh(const DrawList& list, const DrawItem& item);
    void drawSparkles(const CameraPass& pass);
    void setClip(const SDL_Rect& clip);
    /// A textured quad (corners bottom left, bottom right, top right, top left of the picture;
    /// texture coordinates with origin bottom left) or a plain one (no texture).
    /// Draws the visible part of a scaled copy that SDL would stretch whole; false when SDL
    /// draws it as it is.
    bool copyVisiblePart(SDL_Texture* tex, const RectQuad& q, SDL_Color col);
    /// Blends a tinted copy of the texture's own size as SDL would; false when SDL draws it.
    bool copyTintedOneToOne(SDL_Texture* tex, const RectQuad& q, SDL_Color col, int tw, int th);
    void drawQuad(SDL_Texture* tex, const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4],
                  SDL_Color col);

    FrameTarget& target_;
    SDL_Renderer* sdl_;
    TextureCache textures_;
    GeometryBatch batch_;
    TextRenderer text_;
    MarkCoverage markCoverage_;
    TexturePtr sparkle_;
    SDL_Rect currentClip_{};
    Stats stats_;

    DrawListBuilder drawList_;

    std::uint64_t frame_ = 0;
    bool shortcuts_ = true;
    bool ownBlits_ = true;
    /// The stretched visible parts of copies, kept while they are drawn the same way.
    struct VisiblePart {
        SDL_Texture* texture = nullptr;
        std::uint64_t revision = 0;
        bool linear = true;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Rect src{}, dst{}, window{};
        std::vector<std::uint32_t> pixels;
        bool opaque = false;
        SDL_Rect inked{};      ///< the box around the pixels that are not clear, in the window
        SurfacePtr reordered;  ///< the pixels in A, R, G, B order (a mirrored copy), once asked for
        std::uint64_t lastUsed = 0;
    };
    std::vector<VisiblePart> visibleParts_;
};

/// Calls the front end's drawing at the render step of every frame.
class RenderPhase : public System {
  public:
    static std::vector<Phase> phases() { return {Phase::Render}; }
    explicit RenderPhase(Runtime&) {}
    void run(Phase) override {
        if (draw_) draw_();
    }
    void setDraw(std::function<void()> draw) { draw_ = std::move(draw); }

  private:
    std::function<void()> draw_;
};

}  // namespace glim::app
