// Projector and ScreenMap: from world or element-local points to pixels of a drawn frame (origin
// top left, y down, as SDL and most back ends count them), without any back end: the draw list
// culls and clips with them, and a back end maps its quads with the same numbers.
#pragma once

#include "engine/core/math.h"
#include "engine/gfx/rect.h"

namespace glim {

class Camera;

/// A point of the frame, in pixels.
struct FramePoint {
    float x = 0, y = 0;
};
/// A box of the frame, in pixels.
struct FrameBox {
    float x = 0, y = 0, w = 0, h = 0;
};
/// Whole pixels of the frame (a clip rectangle).
struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    /// Whether it covers the whole of a `width` x `height` frame.
    bool covers(int width, int height) const {
        return x <= 0 && y <= 0 && x + w >= width && y + h >= height;
    }
    static FrameRect intersect(const FrameRect& a, const FrameRect& b);
};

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

    /// False when the point is behind the camera's near plane (`out` is then left alone). Any
    /// point type with x and y will do (a back end's own).
    template <class Point>
    bool map(Vec3 local, Point& out) const {
        FramePoint p;
        if (affine) {
            p = {tx + a * local.x + b * local.y + e * local.z,
                 ty + c * local.x + d * local.y + f * local.z};
        } else if (!project(local, p)) {
            return false;
        }
        out.x = p.x;
        out.y = p.y;
        return true;
    }
    /// Frame pixels per local unit along y at the object's origin.
    float pixelsPerUnit() const;
    /// The frame-pixel bounds of a local rectangle; false when part of it is behind the camera.
    bool bounds(const Rect& local, FrameBox& out) const;
    template <class Box>
    bool bounds(const Rect& local, Box& out) const {
        FrameBox b;
        if (!bounds(local, b)) return false;
        out.x = b.x, out.y = b.y, out.w = b.w, out.h = b.h;
        return true;
    }

  private:
    bool project(Vec3 local, FramePoint& out) const;
};

/// One camera's view, fixed for the frame.
class Projector {
  public:
    Projector(const Camera& camera, int frameWidth, int frameHeight);
    /// Overlay canvases: world positions are logical screen pixels.
    static Projector overlay(int frameWidth, int frameHeight);

    ScreenMap mapFor(const Mat4& localToWorld) const;
    bool project(Vec3 world, FramePoint& out) const;
    /// Distance along the view direction (for back-to-front order).
    float depthOf(Vec3 world) const;
    /// The camera's part of the frame, in frame pixels (origin top left).
    FrameRect clip() const { return clip_; }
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
    FrameRect clip_{};
};

/// Whether the axis-aligned box of the points (any type with x and y) overlaps the clip
/// rectangle (any type with x, y, w and h).
template <class Point, class Clip>
bool overlaps(const Point* pts, int n, const Clip& clip) {
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = x0 < pts[i].x ? x0 : pts[i].x;
        x1 = x1 > pts[i].x ? x1 : pts[i].x;
        y0 = y0 < pts[i].y ? y0 : pts[i].y;
        y1 = y1 > pts[i].y ? y1 : pts[i].y;
    }
    return x1 >= static_cast<float>(clip.x) && x0 <= static_cast<float>(clip.x + clip.w) &&
           y1 >= static_cast<float>(clip.y) && y0 <= static_cast<float>(clip.y + clip.h);
}
template <class Box, class Clip>
bool overlaps(const Box& r, const Clip& clip) {
    return r.x + r.w >= static_cast<float>(clip.x) && r.x <= static_cast<float>(clip.x + clip.w) &&
           r.y + r.h >= static_cast<float>(clip.y) && r.y <= static_cast<float>(clip.y + clip.h);
}

}  // namespace glim
