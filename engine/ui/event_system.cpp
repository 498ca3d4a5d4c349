// EventSystem: raycasts over the canvases, pointer tracking and the routing of pointer events.
#include "engine/ui/event_system.h"

#include <algorithm>
#include <set>

#include "engine/core/game_object.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/ray.h"
#include "engine/meta/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace glim {

namespace {

// A Behaviour must be enabled as well as active; another kind of component has no switch of its
// own, so its object's active state decides.
bool canReceive(const Component& c) {
    if (c.isDestroying() || c.gameObject().isDestroying()) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
    return c.gameObject().activeInHierarchy();
}

// One live component of any listed kind is enough. A disabled handler does not count, so the
// search in handlerUp goes on to the parent.
template <class... H>
bool hasHandler(const GameObject& g) {
    for (auto& c : g.components())
        if (((dynamic_cast<H*>(c.get()) != nullptr) || ...) && canReceive(*c)) return true;
    return false;
}

/// The nearest object from `g` up to the root with a live handler of one of the kinds.
template <class... H>
GameObject* handlerUp(GameObject* g) {
    // The search starts at g itself, and a null g (a press on nothing) gives nullptr.
    for (; g; g = g->parent())
        if (hasHandler<H...>(*g)) return g;
    return nullptr;
}

/// Calls f on every live handler of kind H on the object, checking each one as it comes.
template <class H, class F>
void execute(const Ref<GameObject>& target, F&& f) {
    GameObject* g = target.get();
    if (!g) return;
    // Handlers are gathered before the first call because a call may add or remove components,
    // which would upset a loop over g->components(). Holding them as Refs lets one destroyed
    // meanwhile show up as null below.
    std::vector<Ref<Component>> handlers;
    for (auto& c : g->components())
        if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    for (auto& r : handlers) {
        // Tested just before its own call: an earlier handler in this loop may have disabled or
        // destroyed this one.
        Component* c = r.get();
        if (c && canReceive(*c)) f(*dynamic_cast<H*>(c));
    }
}

// A Selectable that is not interactable is passed over, not treated as a stop: a press on a
// greyed-out button inside an interactable panel selects the panel.
Selectable* selectableUp(GameObject* g) {
    for (; g; g = g->parent())
        for (Selectable* s : g->getComponents<Selectable>())
            if (s->isInteractable() && !s->isDestroying()) return s;
    return nullptr;
}

}  // namespace

// --- Physics2DRaycaster ----------------------------------------------------------------------

void Physics2DRaycaster::onEnable() {
    EventSystem::get().addRaycaster(*this);
}

void Physics2DRaycaster::onDisable() {
    // Disabling can happen when no runtime exists or it has no event system; then there is no list
    // to leave.
    if (!Runtime::exists()) return;
    if (auto* es = Runtime::current().findSystem<EventSystem>()) es->removeRaycaster(*this);
}

void Physics2DRaycaster::describe(TypeBuilder<Physics2DRaycaster>&) {}

GLIM_REGISTER(Physics2DRaycaster);

// --- registry --------------------------------------------------------------------------------

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime) {}

EventSystem& EventSystem::get() {
    return Runtime::current().system<EventSystem>();
}

void EventSystem::addRaycaster(Physics2DRaycaster& raycaster) {
    // Removing first keeps one entry per raycaster even if it is added twice.
    removeRaycaster(raycaster);
    raycasters_.emplace_back(&raycaster);
}

void EventSystem::removeRaycaster(Physics2DRaycaster& raycaster) {
    // Entries whose raycaster is gone are dropped in the same sweep.
    std::erase_if(raycasters_,
                  [&](const Ref<Physics2DRaycaster>& r) { return !r || r.get() == &raycaster; });
}

std::vector<Canvas*> EventSystem::canvasesInDrawOrder() const {
    struct Entry {
        Canvas* canvas;
        float depth;
    };
    // Found in hierarchy order, as the renderer finds them, so that ties draw and hit alike.
    std::vector<Entry> world, overlay;
    // The result is cached per root, so canvases are listed here whatever their state; whether
    // each one draws is tested below at every call.
    auto gather = [](GameObject& root, std::vector<Canvas*>& out) {
        root.visit(false, [&](GameObject& g) {
            for (Canvas* c : g.getComponents<Canvas>()) out.push_back(c);
            return true;
        });
    };
    canvases_.beginPass();
    if (Runtime::exists())
        for (Scene* scene : Runtime::current().scenes().loadedScenes())
            for (std::size_t r = 0; r < scene->rootCount(); ++r)
                for (Canvas* c : canvases_.get(*scene->root(r), gather)) {
                    if (!c->isActiveAndEnabled() || c->isDestroying() || !c->isRootCanvas())
                        continue;
                    // A canvas in another mode without an event camera joins neither list, so it
                    // is neither laid out nor hit.
                    if (c->renderMode == RenderMode::ScreenSpaceOverlay)
                        overlay.push_back({c, 0});
                    else if (Camera* cam = c->eventCamera())
                        world.push_back({c, cam->depth});
                }
    canvases_.endPass();
    // Camera depth outranks sortingOrder: a canvas at depth 0 with order 5 comes before one at
    // depth 1 with order 0. The sort must be stable, or ties would lose their hierarchy order.
    std::stable_sort(world.begin(), world.end(), [](const Entry& a, const Entry& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    std::stable_sort(overlay.begin(), overlay.end(), [](const Entry& a, const Entry& b) {
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    std::vector<Canvas*> out;
    // World canvases go first, which puts the overlays on top for drawing and, read backwards,
    // first for hits.
    for (auto& e : world) out.push_back(e.canvas);
    for (auto& e : overlay) out.push_back(e.canvas);
    return out;
}

// Runs in both phases, so what handlers change during UI events is laid out again before
// rendering.
void EventSystem::applyLayout() {
    // Changes from here on are told apart from those the canvases were last laid out with.
    GameObject::beginChangeEpoch();
    for (Canvas* c : canvasesInDrawOrder()) c->applyLayout();
}

// --- raycasts --------------------------------------------------------------------------------

void EventSystem::collectUI(Vec2 screen, std::vector<GameObject*>& out, bool firstOnly) const {
    // Both lists are in draw order and are walked backwards, so what was drawn last is found
    // first. With firstOnly at most one object is appended.
    auto canvases = canvasesInDrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        auto graphics = (*c)->graphicsInDrawOrder(true);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if (!(*g)->hitsScreenPoint(screen)) continue;
            out.push_back(&(*g)->gameObject());
            if (firstOnly) return;
        }
    }
}

// Each camera with a live raycaster turns the screen point into a point on the z = 0 plane and
// asks the physics for the colliders there. Without raycasters or physics, out is left as it was.
void EventSystem::collectPhysics(Vec2 screen, std::vector<GameObject*>& out, bool firstOnly) const {
    if (raycasters_.empty()) return;
    Physics2D* physics = runtime_.findSystem<Physics2D>();
    if (!physics) return;
    std::vector<Camera*> cameras;
    // A raycaster counts only while it and the Camera on the same object are both active and
    // enabled.
    for (auto& r : raycasters_)
        if (Physics2DRaycaster* rc = r.get(); rc && rc->isActiveAndEnabled())
            if (Camera* cam = rc->getComponent<Camera>(); cam && cam->isActiveAndEnabled())
                cameras.push_back(cam);
    // The camera drawn last is the one on top.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth > b->depth; });
    for (Camera* cam : cameras) {
        Ray ray = cam->screenPointToRay({screen.x, screen.y, 0});
        float enter = 0;
        // The 2D world is taken to lie at z = 0; a camera whose ray misses that plane contributes
        // nothing.
        if (!Plane({0, 0, -1}, {0, 0, 0}).raycast(ray, enter)) continue;
        struct Hit {
            GameObject* object;
            float distance;
        };
        std::vector<Hit> hits;
        Vec3 camPos = cam->transform().position();
        for (Collider2D* col : physics->overlapPoint(ray.getPoint(enter).xy())) {
            GameObject& g = col->gameObject();
            if (!cam->drawsLayer(g.layer())) continue;
            // Depth is measured along the camera's forward axis from the object's own position,
            // not from the hit point. With the camera at the origin looking along +z, an object at
            // (3, 0, 10) has depth 10, not its straight distance of about 10.4.
            float d = Vec3::dot(g.transform().position() - camPos, cam->transform().forward());
            // An object with several colliders under the point is listed once.
            if (std::none_of(hits.begin(), hits.end(),
                             [&](const Hit& h) { return h.object == &g; }))
                hits.push_back({&g, d});
        }
        // Nearest first; among equals the one enabled last.
        std::reverse(hits.begin(), hits.end());
        // Being stable, this keeps the reversed order among equal depths: A then B from the
        // physics comes out as B then A.
        std::stable_sort(hits.begin(), hits.end(),
                         [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
        for (auto& h : hits) {
            // An object already found, by the UI or by a camera further on top, keeps its earlier
            // place.
            if (std::find(out.begin(), out.end(), h.object) != out.end()) continue;
            out.push_back(h.object);
            if (firstOnly) return;
        }
    }
}

std::vector<GameObject*> EventSystem::raycastAll(Vec2 screen) const {
    std::vector<GameObject*> out;
    collectUI(screen, out, false);
    collectPhysics(screen, out, false);
    return out;
}

GameObject* EventSystem::raycast(Vec2 screen) const {
    std::vector<GameObject*> out;
    collectUI(screen, out, true);
    // Colliders are looked at only when no UI was hit, since UI lies above them.
    if (out.empty()) collectPhysics(screen, out, true);
    return out.empty() ? nullptr : out.front();
}

GameObject* EventSystem::raycastUI(Vec2 screen) const {
    std::vector<GameObject*> out;
    collectUI(screen, out, true);
    return out.empty() ? nullptr : out.front();
}

bool EventSystem::isPointerOverUI() const {
    Input& in = runtime_.input();
    // The primary pointer is tested apart from the touches, so it counts even when there are none.
    if (isPointerOverUI(in.pointerPosition())) return true;
    for (const Touch& t : in.touches())
        if (isPointerOverUI(t.position)) return true;
    return false;
}

// The result points into pointers_ and dies with its entry, so it must not be kept past the
// release. While release calls its handlers the entry is already gone and this gives nullptr.
const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

// --- pointer events --------------------------------------------------------------------------

void EventSystem::run(Phase phase) {
    // Layout comes before the events so that hit tests use up-to-date rectangles.
    applyLayout();
    if (phase == Phase::UIEvents) processFrame();
}

void EventSystem::processFrame() {
    // A copy: handlers may feed input or load scenes while they run.
    std::vector<Touch> touches = runtime_.input().touches();
    std::set<int> seen;
    for (const Touch& t : touches) {
        seen.insert(t.fingerId);
        bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        auto it = pointers_.find(t.fingerId);
        if (it == pointers_.end()) {
            // A touch first seen ending is a tap within one frame. One first seen moving was
            // pressed before this system existed: it is not ours.
            if (t.phase != TouchPhase::Began && !ending) continue;
            press(t.fingerId, t.position);
        } else {
            move(it->second, t.position);
        }
        // Outside the branches above, so a touch first seen ending is pressed and released in the
        // same pass and can still click.
        if (ending) release(t.fingerId, t.phase == TouchPhase::Canceled);
    }
    // A pressed pointer whose touch vanished without ending is cancelled.
    std::vector<int> vanished;
    // The ids are collected first because release erases from pointers_, which would break this
    // loop.
    for (auto& [id, s] : pointers_)
        if (!seen.count(id)) vanished.push_back(id);
    // Cancelling rules out a click, but the pressed object still gets onPointerUp and a running
    // drag its onEndDrag.
    for (int id : vanished) release(id, true);
}

bool EventSystem::pressTakenByUI(int pointerId) const {
    auto it = pressOnUI_.find(pointerId);
    // A pointer that was never pressed counts as not taken.
    return it != pressOnUI_.end() && it->second;
}

void EventSystem::press(int id, Vec2 position) {
    // Recorded before handlers run, so they can already ask pressTakenByUI. It needs its own
    // UI-only raycast because the one below may return a collider's object.
    pressOnUI_[id] = raycastUI(position) != nullptr;
    PointerState& s = pointers_[id];
    s = {};
    s.data.pointerId = id;
    s.data.position = s.data.pressPosition = position;
    s.data.eligibleForClick = true;
    GameObject* hit = raycast(position);
    s.data.pointerCurrentRaycast = hit;
    s.data.rawPointerPress = hit;

    Selectable* sel = selectableUp(hit);
    // A press with no interactable Selectable above it, or on nothing at all, clears the
    // selection.
    selected_ = sel ? &sel->gameObject() : nullptr;

    GameObject* downTarget = handlerUp<PointerDownHandler>(hit);
    s.clickTarget = handlerUp<PointerClickHandler>(hit);
    // Without a pointer-down handler the click target stands in as the pressed object, so it can
    // still receive onPointerUp.
    s.data.pointerPress = downTarget ? downTarget : s.clickTarget.get();
    s.data.pointerDrag = handlerUp<BeginDragHandler, DragHandler>(hit);
    // Kept apart from pointerPress, which may hold the click target instead; a null downTarget
    // makes execute do nothing.
    Ref<GameObject> downRef(downTarget);
    execute<PointerDownHandler>(downRef, [&](PointerDownHandler& h) { h.onPointerDown(s.data); });
}

void EventSystem::move(PointerState& s, Vec2 position) {
    Vec2 delta = position - s.data.position;
    // A pointer that stands still costs no raycast and sends no onDrag.
    if (delta == Vec2{}) return;
    s.data.delta = delta;
    s.data.position = position;
    s.data.pointerCurrentRaycast = raycast(position);
    // The distance is measured straight from the press point and must exceed the threshold. With
    // 10, a press at (0, 0) moved to (6, 8) is exactly 10 away and starts nothing; (6, 9), about
    // 10.8 away, starts the drag.
    if (!s.data.dragging && s.data.pointerDrag &&
        Vec2::distance(position, s.data.pressPosition) > dragThreshold) {
        s.data.dragging = true;
        // Lost for the rest of the gesture: bringing the pointer back to where it was pressed does
        // not restore the click.
        s.data.eligibleForClick = false;
        execute<BeginDragHandler>(s.data.pointerDrag,
                                  [&](BeginDragHandler& h) { h.onBeginDrag(s.data); });
        // The pressed element lets go when a drag elsewhere takes the pointer (a button in a
        // scroll view no longer looks pressed while the view scrolls).
        if (s.data.pointerPress && !(s.data.pointerPress == s.data.pointerDrag)) {
            // The reference is copied because pointerPress is cleared before the call; clearing it
            // keeps release from sending a second onPointerUp.
            Ref<GameObject> pressed = s.data.pointerPress;
            s.data.pointerPress.reset();
            execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(s.data); });
        }
    }
    // The move that begins a drag also sends its first onDrag.
    if (s.data.dragging)
        execute<DragHandler>(s.data.pointerDrag, [&](DragHandler& h) { h.onDrag(s.data); });
}

void EventSystem::release(int id, bool canceled) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // The state is moved out and erased before any handler runs, so s stays valid whatever they do
    // to pointers_.
    PointerState s = std::move(it->second);
    pointers_.erase(it);
    // Cast afresh, since what lies under the pointer may have changed since its last move.
    GameObject* over = raycast(s.data.position);
    s.data.pointerCurrentRaycast = over;
    s.data.delta = {};

    execute<PointerUpHandler>(s.data.pointerPress,
                              [&](PointerUpHandler& h) { h.onPointerUp(s.data); });
    // The press and the release must lead up to the same click handler, not hit the same element:
    // pressing a button's label and releasing on its icon still clicks the button.
    if (!canceled && s.data.eligibleForClick && s.clickTarget &&
        handlerUp<PointerClickHandler>(s.data.pointerCurrentRaycast.get()) == s.clickTarget.get())
        execute<PointerClickHandler>(s.clickTarget,
                                     [&](PointerClickHandler& h) { h.onPointerClick(s.data); });
    // Sent last, after onPointerUp and any click, and for cancelled drags too.
    if (s.data.dragging)
        execute<EndDragHandler>(s.data.pointerDrag,
                                [&](EndDragHandler& h) { h.onEndDrag(s.data); });
}

}  // namespace glim
