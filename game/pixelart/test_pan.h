// testPan: one-finger (or mouse) panning and two-finger (or wheel) zoom of the pixel-art camera,
// and the switch between the detail view and the zoomed-out preview.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/gfx/color.h"

namespace glim {

template <class T>
class TypeBuilder;
class Camera;
class PaintingScript;

class testPan : public Behaviour {
  public:
    /// World units moved per full screen of drag.
    static float PanSpeed;
    /// Orthographic size change per screen pixel of pinch.
    static float ZoomSpeedTouch;
    /// Orthographic size change per unit of the scroll-wheel axis.
    static float ZoomSpeedMouse;
    /// Limits of the orthographic size.
    static std::array<float, 2> ZoomBounds;
    /// Below this orthographic size the grid and the numbers show.
    static constexpr float DetailSize = 20;
    /// Screen pixels a pan gathers before it moves the camera.
    static constexpr float PanThreshold = 10;

    Ref<Camera> cam;
    Ref<GameObject> gridmanager;
    /// Holds the number labels; its canvas is switched with the view.
    Ref<GameObject> TextCanvas;
    Ref<PaintingScript> painting;
    Vec3 lastPanPosition;
    int panFingerId = 0;
    bool wasZoomingLastFrame = false;
    std::array<Vec2, 2> lastZoomPositions{};
    Color colortemp;

    void awake() override;
    void update() override;

    void HandleTouch();
    void HandleMouse();
    void PanCamera(Vec3 newPanPosition);
    void ZoomCamera(float offset, float speed);

    static void describe(TypeBuilder<testPan>& t);

  private:
    void switchView();
    /// The pan gesture began on a UI element (the palette strip, a button): it is not a pan.
    bool panOnUI_ = false;
};

}  // namespace glim
