// Camera projections reduced to per-object maps, so drawing many quads costs a few multiplies.
#include "engine/gfx/frame_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/gfx/camera.h"

namespace glim {

FrameRect FrameRect::intersect(const FrameRect& a, const FrameRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Boxes that merely touch count as empty. The result keeps a's corner with zero size, so the
    // width and height are never negative.
    if (x1 <= x0 || y1 <= y0) return {a.x, a.y, 0, 0};
    // For example, {0, 0, 10, 10} and {6, 4, 10, 10} share {6, 4, 4, 6}.
    return {x0, y0, x1 - x0, y1 - y0};
}

bool ScreenMap::project(Vec3 p, FramePoint& out) const {
    Vec3 cam = toCamera.transformPoint(p);
    // Rejected before the divisions by cam.z, which stay finite as long as the near plane is above
    // 0.
    if (cam.z < nearPlane) return false;
    float vx = cam.x / (2 * halfTanX * cam.z) + 0.5f;
    float vy = cam.y / (2 * halfTanY * cam.z) + 0.5f;
    // The viewport counts y upwards and the frame downwards, hence the subtraction from the frame
    // height.
    out = {pixelRect.x + vx * pixelRect.width, frameHeight - (pixelRect.y + vy * pixelRect.height)};
    return true;
}

bool ScreenMap::bounds(const Rect& r, FrameBox& out) const {
    if (affine) {
        // The extent of an affine image of a rectangle, from its centre and half axes.
        float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
        float hx = r.width * 0.5f, hy = r.height * 0.5f;
        float px = tx + a * cx + b * cy, py = ty + c * cx + d * cy;
        // Absolute values, because a rotation or the y flip can make coefficients negative while
        // an extent must not be. With a = 50, b = 0 and a width of 2, hx is 1 and ex is 50, so the
        // box is 100 pixels wide. The rectangle lies at local z = 0, so e and f have no part.
        float ex = std::fabs(a) * hx + std::fabs(b) * hy,
              ey = std::fabs(c) * hx + std::fabs(d) * hy;
        out = {px - ex, py - ey, 2 * ex, 2 * ey};
        return true;
    }
    FramePoint q[4];
    // One corner behind the near plane fails the whole box, as the other corners cannot bound it.
    // False therefore does not mean off screen: part of the rectangle may still be visible.
    if (!map({r.xMin(), r.yMin(), 0}, q[0]) || !map({r.xMax(), r.yMin(), 0}, q[1]) ||
        !map({r.xMax(), r.yMax(), 0}, q[2]) || !map({r.xMin(), r.yMax(), 0}, q[3]))
        return false;
    float x0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x}),
          x1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
    float y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y}),
          y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

float ScreenMap::pixelsPerUnit() const {
    // The length of the local y axis once mapped to pixels, so it includes the object's scale and
    // is unchanged by rotation in the view plane.
    if (affine) return std::sqrt(b * b + d * d);
    FramePoint p0, p1;
    if (!map({0, 0, 0}, p0) || !map({0, 1, 0}, p1)) return 0;
    return std::hypot(p1.x - p0.x, p1.y - p0.y);
}

Projector::Projector(const Camera& camera, int frameWidth, int frameHeight) {
    (void)frameWidth;
    // The camera's settings are copied here, so later changes to it do not reach this projector.
    worldToCamera_ = camera.worldToCameraMatrix();
    ortho_ = camera.orthographic;
    pixelRect_ = camera.pixelRect();
    frameHeight_ = static_cast<float>(frameHeight);
    float aspect = camera.aspect();
    halfH_ = camera.orthographicSize;
    halfW_ = halfH_ * aspect;
    halfTanY_ = std::tan(camera.fieldOfView * 0.5f * Deg2Rad);
    halfTanX_ = halfTanY_ * aspect;
    near_ = camera.nearClipPlane;
    // Edges round outwards so that partly covered pixels stay inside the clip. The frame's top
    // edge comes from yMax: with a frame height of 600 and a rect from y = 0 to 300, the clip runs
    // from 300 to 600.
    int x0 = static_cast<int>(std::floor(pixelRect_.x));
    int x1 = static_cast<int>(std::ceil(pixelRect_.xMax()));
    int y0 = static_cast<int>(std::floor(frameHeight_ - pixelRect_.yMax()));
    int y1 = static_cast<int>(std::ceil(frameHeight_ - pixelRect_.y));
    clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Projector Projector::overlay(int frameWidth, int frameHeight) {
    Projector p;
    p.overlay_ = true;
    p.frameHeight_ = static_cast<float>(frameHeight);
    p.pixelRect_ = {0, 0, static_cast<float>(frameWidth), static_cast<float>(frameHeight)};
    p.clip_ = {0, 0, frameWidth, frameHeight};
    return p;
}

ScreenMap Projector::mapFor(const Mat4& localToWorld) const {
    ScreenMap m;
    m.frameHeight = frameHeight_;
    m.pixelRect = pixelRect_;
    // World units are already pixels here, so only y is flipped. e and f stay 0, which means local
    // z does not move a point.
    if (overlay_) {
        const Mat4& l = localToWorld;
        m.a = l.at(0, 0);
        m.b = l.at(0, 1);
        m.tx = l.at(0, 3);
        m.c = -l.at(1, 0);
        m.d = -l.at(1, 1);
        m.ty = frameHeight_ - l.at(1, 3);
        return m;
    }
    Mat4 toCam = worldToCamera_ * localToWorld;
    // Perspective divides by a depth that differs from point to point, so the matrix is handed on
    // and ScreenMap projects each point itself.
    if (!ortho_) {
        m.affine = false;
        m.toCamera = toCam;
        m.halfTanX = halfTanX_;
        m.halfTanY = halfTanY_;
        m.nearPlane = near_;
        return m;
    }
    // Camera x, y are affine in local x, y, z (an orthographic view drops only camera depth).
    float sx = pixelRect_.width / (2 * halfW_), sy = pixelRect_.height / (2 * halfH_);
    float cx = pixelRect_.x + pixelRect_.width * 0.5f;
    float cy = frameHeight_ - (pixelRect_.y + pixelRect_.height * 0.5f);
    m.a = sx * toCam.at(0, 0);
    m.b = sx * toCam.at(0, 1);
    m.e = sx * toCam.at(0, 2);
    m.tx = cx + sx * toCam.at(0, 3);
    // The y row is negated because camera y points up: with sy = 60 and cy = 300, a point 2 units
    // up lands at 180.
    m.c = -sy * toCam.at(1, 0);
    m.d = -sy * toCam.at(1, 1);
    m.f = -sy * toCam.at(1, 2);
    m.ty = cy - sy * toCam.at(1, 3);
    return m;
}

bool Projector::project(Vec3 world, FramePoint& out) const {
    if (overlay_) {
        out = {world.x, frameHeight_ - world.y};
        return true;
    }
    // Treats the world point as local to an object without a transform. This builds a map on each
    // call, so for many points call mapFor once and reuse it.
    return mapFor(Mat4{}).map(world, out);
}

float Projector::depthOf(Vec3 world) const {
    if (overlay_) return 0;
    // Measured along the camera's forward axis, not as straight-line distance, and negative behind
    // the camera.
    return worldToCamera_.transformPoint(world).z;
}

}  // namespace glim
