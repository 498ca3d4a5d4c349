// Pointer events of the UI: what a press, click or drag tells its handler, and the handler
// interfaces a behaviour implements to receive them.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace glim {

class GameObject;

/// One pointer (finger, or the mouse as finger 0) as the event system tracks it.
struct PointerEventData {
    int pointerId = 0;
    /// Logical screen pixels, origin bottom left.
    Vec2 position;
    /// Movement since the pointer's last event.
    Vec2 delta;
    /// Where the press began.
    Vec2 pressPosition;
    /// Topmost raycast target under the pointer now (empty over nothing).
    Ref<GameObject> pointerCurrentRaycast;
    /// Raycast target that was hit by the press.
    Ref<GameObject> rawPointerPress;
    /// Object whose handlers got the pointer down (or the click handler when none took it).
    Ref<GameObject> pointerPress;
    /// Object that receives begin drag, drag and end drag.
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    /// Cleared once a drag begins: a drag never ends in a click.
    bool eligibleForClick = false;
};

// Handler interfaces. A behaviour implements the ones it wants; the event system calls the
// nearest active and enabled one up the hierarchy of the object under the pointer.

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& event) = 0;
};

/// Goes to the object that got the pointer down, wherever the pointer is released.
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& event) = 0;
};

/// Press and release over the same handler, with no drag in between.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& event) = 0;
};

/// Sent once the pressed pointer has moved beyond the drag threshold.
class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& event) = 0;
};

/// Every movement while dragging, even outside the object.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEventData& event) = 0;
};

/// The release that ends a drag.
class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& event) = 0;
};

}  // namespace glim
