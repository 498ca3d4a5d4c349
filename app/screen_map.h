// Projector and ScreenMap: from world or element-local points to pixels of the drawn frame
// (SDL's convention: origin top left, y down).
#pragma once

#include <SDL.h>

#include "engine/core/math.h"
#include "engine/gfx/rect.h"

namespace glim {
class Camera;
}

namespace glim::app {

/// Local points of one object to frame pixels: an affine map for orthographic cameras and
/// overlay canvases, a full projection for perspective cameras.
struct ScreenMap {
    bool affine = true;
    // Affine: px = tx + a*x + b*y + e*z, py = ty + c*x + d*y + f*z (z counts for objects turned
    // out of the view plane, such as a grid lying in its local x-z plane).
    float a = 1, b = 0, c = 0, d = -1, tx = 0, ty = 0, e = 0, f = 0;
    // Perspective: local -> camera space, then the camera's projection.
    Mat4 toCamera;
    float halfTanX = 1, halfTanY = 1, nearPlane = 0.3f;
    Rect pixelRect;
    float frameHeight = 0;

    /// False when the point is behind the camera's near plane.
    bool map(Vec3 local, SDL_FPoint& out) const {
        if (affine) {
            out = {tx + a * local.x + b * local.y + e * local.z,
                   ty + c * local.x + d * local.y + f * local.z};
            return true;
        }
        return project(local, out);
    }
    /// Frame pixels per local unit along y at the object's origin.
    float pixelsPerUnit() const;
    /// The frame-pixel bounds of a local rectangle; false when part of it is behind the camera.
    bool bounds(const Rect& local, SDL_FRect& out) const;

  private:
    bool project(Vec3 local, SDL_FPoint& out) const;
};

/// One camera's view, fixed for the frame.
class Projector {
  public:
    Projector(const Camera& camera, int frameWidth, int frameHeight);
    /// Overlay canvases: world positions are logical screen pixels.
    static Projector overlay(int frameWidth, int frameHeight);

    ScreenMap mapFor(const Mat4& localToWorld) const;
    bool project(Vec3 world, SDL_FPoint& out) const;
    /// Distance along the view direction (for back-to-front order).
    float depthOf(Vec3 world) const;
    /// The camera's part of the frame, in frame pixels (origin top left).
    SDL_Rect clip() const { return clip_; }
    bool orthographic() const { return ortho_; }

  private:
    Projector() = default;
    Mat4 worldToCamera_;
    bool ortho_ = true;
    bool overlay_ = false;
    float halfW_ = 1, halfH_ = 1;        // orthographic half extents
    float halfTanX_ = 1, halfTanY_ = 1;  // perspective
    float near_ = 0.3f;
    Rect pixelRect_;
    float frameHeight_ = 0;
    SDL_Rect clip_{};
};

/// Whether the axis-aligned box of the points overlaps the clip rectangle.
bool overlaps(const SDL_FPoint* points, int count, const SDL_Rect& clip);
bool overlaps(const SDL_FRect& box, const SDL_Rect& clip);

}  // namespace glim::app
