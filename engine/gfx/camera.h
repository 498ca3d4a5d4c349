// Camera: orthographic or perspective view of the scene, and its screen/viewport/world conversions.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/gfx/color.h"
#include "engine/gfx/ray.h"
#include "engine/gfx/rect.h"

namespace glim {

template <class T>
class TypeBuilder;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// Looks along its transform's forward axis (+z), x to the right, y up; a 2D camera sits at
/// z = -10 looking at z = 0. Viewport coordinates run 0..1 over the camera's rect; screen
/// coordinates are logical screen pixels from the bottom left. In both, z is the distance in
/// front of the camera in world units.
class Camera : public Behaviour {
  public:
    bool orthographic = true;
    /// Half the visible height in world units.
    float orthographicSize = 5;
    /// Vertical, degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// Cameras draw in increasing depth.
    float depth = 0;
    /// Bit n set: objects on layer n are drawn. -1 (every bit) draws all layers.
    int cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
    /// Normalised viewport on the screen.
    Rect rect{0, 0, 1, 1};

    /// The part of the screen this camera draws into, in pixels.
    Rect pixelRect() const;
    /// Width over height of pixelRect.
    float aspect() const;
    bool drawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(cullingMask) >> layer) & 1u);
    }

    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;
    /// From the near plane through the point (orthographic: parallel to forward).
    Ray viewportPointToRay(Vec3 viewport) const;
    Ray screenPointToRay(Vec3 screen) const;

    /// World to camera space (x right, y up, z forward), ignoring the transform's scale.
    Mat4 worldToCameraMatrix() const;

    /// The first active, enabled camera tagged "MainCamera"; nullptr when there is none.
    static Camera* main();
    /// Active, enabled cameras by increasing depth (ties in the order they were enabled).
    static std::vector<Camera*> allCameras();

    void onEnable() override;
    void onDisable() override;
    ~Camera() override;

    static void describe(TypeBuilder<Camera>& t);

  private:
    Vec3 cameraToViewport(Vec3 c) const;
    Vec3 viewportToCamera(Vec3 v) const;
};

}  // namespace glim
