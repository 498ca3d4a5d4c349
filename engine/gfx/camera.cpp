// Camera conversions between world, viewport and screen, and the list of live cameras.
#include "engine/gfx/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/gfx/screen.h"
#include "engine/meta/type_registry.h"

namespace glim {

namespace {
// Enabled cameras in the order they were enabled. Cameras take themselves out when disabled or
// destroyed, so the pointers never outlive their targets.
std::vector<Camera*>& liveCameras() {
    // Built on the first call, so the list exists before a camera can be added to it, whatever
    // order static objects are initialised in.
    static std::vector<Camera*> cams;
    return cams;
}
// Does nothing when the camera is not listed, so enabling, disabling and destruction can all call
// it, in whatever order and more than once.
void removeLive(Camera* c) {
    auto& v = liveCameras();
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}
// Keeps the perspective divide finite for points in the camera plane.
float safeDepth(float z) {
    constexpr float Eps = 1e-6f;
    if (std::fabs(z) >= Eps) return z;
    // The sign is kept so that a point just behind the camera does not jump to the front; exactly
    // 0 counts as in front.
    return z < 0 ? -Eps : Eps;
}
}  // namespace

// Scales the normalised rect by the current screen size: on an 800 x 600 screen, {0.5, 0, 0.5, 1}
// gives {400, 0, 400, 600}.
Rect Camera::pixelRect() const {
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    return {rect.x * sw, rect.y * sh, rect.width * sw, rect.height * sh};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // A rect without height falls back to a square aspect instead of dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
    return Mat4::trs(transform().position(), transform().rotation(), Vec3::one()).inverse();
}

Vec3 Camera::cameraToViewport(Vec3 c) const {
    float halfH, halfW;
    if (orthographic) {
        halfH = orthographicSize;
        halfW = halfH * aspect();
    } else {
        // The visible extent grows with depth, and is negative behind the camera. Such points come
        // out mirrored rather than rejected, so callers must look at the returned z.
        float t = std::tan(fieldOfView * 0.5f * Deg2Rad) * safeDepth(c.z);
        halfH = t;
        halfW = t * aspect();
    }
    float vx = halfW != 0 ? c.x / (2 * halfW) + 0.5f : 0.5f;
    float vy = halfH != 0 ? c.y / (2 * halfH) + 0.5f : 0.5f;
    return {vx, vy, c.z};
}

// Undoes cameraToViewport. It multiplies by depth, so it needs no safeDepth; at z = 0 a
// perspective view collapses to the camera's own position.
Vec3 Camera::viewportToCamera(Vec3 v) const {
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Deg2Rad) * v.z;
    float halfW = halfH * aspect();
    return {(v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH, v.z};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec3 local = transform().rotation().inverse().rotate(world - transform().position());
    return cameraToViewport(local);
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    return transform().position() + transform().rotation().rotate(viewportToCamera(viewport));
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
    Rect r = pixelRect();
    // A rect with no width or height has no inverse, so that coordinate becomes 0.
    float vx = r.width != 0 ? (screen.x - r.x) / r.width : 0;
    float vy = r.height != 0 ? (screen.y - r.y) / r.height : 0;
    return {vx, vy, screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

// The caller chooses the depth through screen.z. With a perspective camera, z = 0 returns the
// camera's position wherever the screen point is.
Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray Camera::viewportPointToRay(Vec3 viewport) const {
    // The z passed in is ignored: the ray starts on the near plane. A perspective camera needs a
    // nearClipPlane above 0, or the direction below has no length.
    Vec3 onNear = viewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform().forward());
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::screenPointToRay(Vec3 screen) const {
    return viewportPointToRay(screenToViewportPoint(screen));
}

Camera* Camera::main() {
    // Searches in enabling order, so depth plays no part when several cameras carry the tag.
    for (Camera* c : liveCameras())
        if (c->isActiveAndEnabled() && !c->isDestroying() && !c->gameObject().isDestroying() &&
            c->compareTag("MainCamera"))
            return c;
    return nullptr;
}

// Returns a fresh list, so a caller may enable or disable cameras while walking it.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : liveCameras())
        if (c->isActiveAndEnabled() && !c->isDestroying() && !c->gameObject().isDestroying())
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

void Camera::onEnable() {
    // Leaves one entry per camera, and sends a re-enabled one to the back of the order.
    removeLive(this);
    liveCameras().push_back(this);
}

void Camera::onDisable() {
    removeLive(this);
}

Camera::~Camera() {
    // Covers a camera destroyed without being disabled first, which would leave a dangling pointer
    // in the list.
    removeLive(this);
}

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("rect", &Camera::rect);
}

GLIM_REGISTER(Camera);

}  // namespace glim
