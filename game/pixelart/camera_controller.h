// CameraController: pinch zoom for a perspective camera along its view axis, with a depth clamp
// that shows the grid and numbers while the camera is near.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace glim {

template <class T>
class TypeBuilder;

class CameraController : public Behaviour {
  public:
    static constexpr float NearestZ = -5;
    static constexpr float FarthestZ = -100;
    /// Nearer than this (z above it) the grid and the number canvas show.
    static constexpr float DetailZ = -50;

    float perspectiveZoomSpeed = 0.5f;
    /// The last touch count that was 1 or 2.
    int TouchCount = 0;
    /// The clamped depth of the camera.
    float zvalue = 0;
    Ref<GameObject> gridmanager;
    Ref<GameObject> TextCanvas;

    void update() override;
    void lateUpdate() override;

    static void describe(TypeBuilder<CameraController>& t);
};

}  // namespace glim
