// EventSystem: turns each frame's touches into presses, clicks and drags on the UI, and keeps the
// currently selected UI object.
//
// Each frame (step 3), for every touch (the mouse is finger 0):
//   press    the topmost raycast target under it is hit; the nearest interactable Selectable up
//            its hierarchy becomes the selection (none clears it); the nearest pointer-down
//            handler up the hierarchy gets onPointerDown;
//   move     once the pointer is more than dragThreshold from where it was pressed, the nearest
//            drag handler gets onBeginDrag, then onDrag at every move, wherever the pointer goes;
//   release  the object that got the pointer down gets onPointerUp; the click handler gets
//            onPointerClick when the release is over it and no drag began; a drag gets onEndDrag.
// A tap inside one frame is a press and a release in that frame. Handlers that are disabled, or
// whose object is inactive, receive nothing; this is checked at every call, so disabling a
// handler during a drag also keeps the drag's end from it.
//
// Hit order: overlay canvases above world ones; among overlays the higher sortingOrder, among
// world canvases the camera of higher depth, then the higher sortingOrder; within a canvas the
// later element in hierarchy order (drawn on top); canvases that tie go by hierarchy order too.
// Below all UI come 2D colliders seen by cameras that carry a Physics2DRaycaster.
#pragma once

#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/subtree_cache.h"
#include "engine/ui/pointer_events.h"

namespace glim {

template <class T>
class TypeBuilder;
class Canvas;
class GameObject;

/// On a camera's object: lets 2D colliders that this camera sees receive pointer events.
class Physics2DRaycaster : public Behaviour {
  public:
    void onEnable() override;
    void onDisable() override;
    static void describe(TypeBuilder<Physics2DRaycaster>& t);
};

class EventSystem : public System {
  public:
    static std::vector<Phase> phases() { return {Phase::UIEvents, Phase::Render}; }
    explicit EventSystem(Runtime& runtime);

    /// The running runtime's event system.
    static EventSystem& get();

    void run(Phase phase) override;

    /// Logical pixels a pressed pointer moves before a drag begins.
    float dragThreshold = 10;

    /// nullptr when nothing is selected or the selected object is gone.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void setSelectedGameObject(GameObject* object) { selected_ = object; }

    /// Topmost first: every UI raycast target, then every 2D collider object, under the point.
    std::vector<GameObject*> raycastAll(Vec2 screen) const;
    /// The topmost object under the point; nullptr when none.
    GameObject* raycast(Vec2 screen) const;
    /// The topmost UI raycast target under the point; nullptr when none.
    GameObject* raycastUI(Vec2 screen) const;
    /// Whether the primary pointer, or any current touch, is over a UI raycast target.
    bool isPointerOverUI() const;
    bool isPointerOverUI(Vec2 screen) const { return raycastUI(screen) != nullptr; }

    /// Root canvases that draw, back to front (the order to render them in).
    std::vector<Canvas*> canvasesInDrawOrder() const;
    /// Lays out every canvas; done at the start of UI events and before rendering.
    void applyLayout();

    /// A pressed pointer's state; nullptr when that pointer is not pressed.
    const PointerEventData* pointer(int pointerId) const;
    /// Whether the pointer's latest press landed on a UI raycast target: such a gesture is the
    /// UI's, through its release, and the world under it never sees it. Kept until the next press.
    bool pressTakenByUI(int pointerId) const;

    // Called by Physics2DRaycaster as it is enabled and disabled.
    void addRaycaster(Physics2DRaycaster& raycaster);
    void removeRaycaster(Physics2DRaycaster& raycaster);

  private:
    struct PointerState {
        PointerEventData data;
        Ref<GameObject> clickTarget;  // the click handler the press found
    };
    void processFrame();
    void press(int id, Vec2 position);
    void move(PointerState& s, Vec2 position);
    void release(int id, bool canceled);
    void collectUI(Vec2 screen, std::vector<GameObject*>& out, bool firstOnly) const;
    void collectPhysics(Vec2 screen, std::vector<GameObject*>& out, bool firstOnly) const;

    Runtime& runtime_;
    std::vector<Ref<Physics2DRaycaster>> raycasters_;
    /// The canvases under each root object, found again only when something there changed.
    mutable RootListCache<Canvas*> canvases_;
    std::map<int, PointerState> pointers_;
    std::map<int, bool> pressOnUI_;
    Ref<GameObject> selected_;
};

}  // namespace glim
