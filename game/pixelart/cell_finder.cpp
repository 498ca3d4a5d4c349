// CellFinder: nearest-first through the cells still to paint, with a short camera tween to each.
#include "game/pixelart/cell_finder.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/meta/type_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label_grid.h"
#include "game/pixelart/cell_events.h"
#include "game/pixelart/painting_script.h"
#include "game/pixelart/textwritten.h"

namespace glim {

// Paired with onDisable, so the lists hold no handler of a disabled finder. Cells painted in the
// meantime go unseen here, and refresh() catches up by comparing counts.
void CellFinder::onEnable() {
    CellEvents::follow<&CellFinder::onPainted, &CellFinder::onUnpainted>(*this, true);
}

void CellFinder::onDisable() {
    CellEvents::follow<&CellFinder::onPainted, &CellFinder::onUnpainted>(*this, false);
}

void CellFinder::update() {
    if (Button* b = FindButton.get())
        if (b->interactable() == textwritten::solved()) b->setInteractable(!textwritten::solved());
    // A finger put on the board takes the camera over: the rest of a trip would drag the view
    // away from under it (a pan, a pinch or a brush stroke). So does a zoom by wheel or keys.
    Camera* cam = pixleArtCam.get();
    // Any tween on the camera passes this test, but the stop below goes by TripName, which both
    // tweens of a trip carry, so tweens under another name are left alone.
    if (!cam || !Tween::isRunning(cam->gameObject())) return;
    const Input& in = Runtime::current().input();
    const EventSystem& ui = EventSystem::get();
    bool takenOver = (in.pointerDown() && !ui.pressTakenByUI(0)) || in.axis("Vertical") != 0 ||
                     in.axis("Mouse ScrollWheel") != 0;
    for (const Touch& t : in.touches())
        takenOver = takenOver || (t.phase == TouchPhase::Began && !ui.pressTakenByUI(t.fingerId));
    if (takenOver) Tween::stopByName(cam->gameObject(), TripName);
}

// The sets are changed only when they belong to the board in use, since a cell index of one board
// means nothing on another; after a change of board the next Find rebuilds them.
void CellFinder::onPainted(std::size_t cell, Color32 /*before*/) {
    if (indexed_ && indexed_.get() == textwritten::Cells.get()) remaining_.remove(cell);
    if (static_cast<long>(cell) == marked_) unmark();
}

void CellFinder::mark(Vec3 position) {
    GameObject* ring = Marker.get();
    if (!ring) return;
    // An earlier beat may be stopped halfway, so the scale is set back to 1 below before the new
    // beat starts from it.
    Tween::stop(*ring);
    ring->transform().setPosition({position.x, position.y, ring->transform().position().z});
    ring->transform().setLocalScale({1, 1, 1});
    ring->setActive(true);
    // A gentle beat, so the eye goes to it.
    Tween::scaleTo(*ring, Vec3{1.2f, 1.2f, 1},
                   {.time = 0.35f, .easing = Ease::Linear, .loopType = LoopType::PingPong});
    // Without this the timer of the previous find would hide the new ring too early.
    stopRoutine(unmarkRoutine_);
    unmarkRoutine_ = startRoutine(unmarkLater());
}

void CellFinder::unmark() {
    marked_ = RemainingCells::None;
    stopRoutine(unmarkRoutine_);
    if (GameObject* ring = Marker.get()) {
        Tween::stop(*ring);
        ring->setActive(false);
    }
}

Routine CellFinder::unmarkLater() {
    co_await waitSeconds(MarkTime);
    unmark();
}

void CellFinder::onUnpainted(std::size_t cell) {
    if (indexed_ && indexed_.get() == textwritten::Cells.get()) remaining_.add(cell);
}

// The sets are kept when the board and its size are the same and the count for this number agrees
// with textTable, where a missing or negative count is taken as 0. If the table says 12 and the
// sets hold 15, they are out of step and everything is rebuilt. The visited cells go too, as they
// may refer to another board.
void CellFinder::refresh(LabelGrid& cells, int number) {
    auto it = textwritten::textTable.find(std::to_string(number));
    const std::size_t left = it != textwritten::textTable.end() && it->second > 0
                                 ? static_cast<std::size_t>(it->second)
                                 : 0;
    if (indexed_.get() == &cells && visited_.size() == cells.size() &&
        remaining_.count(number) == left)
        return;
    remaining_.rebuild(cells);
    indexed_ = &cells;
    visited_.assign(cells.size(), 0);
    visitedList_.clear();
    lastFound_ = RemainingCells::None;
}

// Clears the flags through the list, so the cost follows the cells shown and not the size of the
// board. The flags must be cleared before the list is.
void CellFinder::forgetVisited() {
    for (std::uint32_t cell : visitedList_) visited_[cell] = 0;
    visitedList_.clear();
}

std::string CellFinder::nothingLeftText(int number) {
    return "Every " + std::to_string(number) + " is painted!";
}

void CellFinder::Find() {
    LabelGrid* cells = textwritten::Cells.get();
    Camera* cam = pixleArtCam.get();
    GameObject* board = ImageBoard.get();
    GameObject* layerObject = board ? board->child(1) : nullptr;
    auto* layer = layerObject ? layerObject->getComponent<SpriteRenderer>() : nullptr;
    if (!cells || !cam || !layer || !layer->sprite) {
        log::warning("CellFinder: no board, paint layer or camera to find a cell on");
        return;
    }
    if (textwritten::solved()) {
        log::info("Find: the picture is finished");
        return;
    }
    const int number = textwritten::FinalTxtIndex;
    // Comes before the count is read, so that a stale set is not what decides whether the number
    // is finished.
    refresh(*cells, number);
    const std::size_t left = remaining_.count(number);
    if (left == 0) {
        log::info("Find: no cell of {} left to paint", number);
        if (auto* painting = GameObject::findObjectOfType<PaintingScript>())
            painting->showMessage(nothingLeftText(number));
        return;
    }
    // Another number starts a new run, which begins with no cell counted as shown.
    if (number != number_) {
        forgetVisited();
        number_ = number;
        lastFound_ = RemainingCells::None;
    }

    // Cells count from the paint layer's bottom-left corner, one cell a pixel.
    const float perUnit = layer->sprite->pixelsPerUnit() > 0 ? layer->sprite->pixelsPerUnit() : 1;
    const float halfW = static_cast<float>(cells->columns()) / 2;
    const float halfH = static_cast<float>(cells->rows()) / 2;
    const Transform& space = layerObject->transform();
    // The camera is brought into the paint layer's own space, so the board may be moved or scaled.
    // Positions there are taken from the layer's centre; adding half the board makes them count
    // from the corner.
    const Vec3 here = space.inverseTransformPoint(cam->transform().position());
    const Vec2 from{here.x * perUnit + halfW, here.y * perUnit + halfH};

    long cell = remaining_.nearest(number, from, visited_);
    if (cell == RemainingCells::None) {
        // Every one has been shown: round again, from the one in view.
        forgetVisited();
        // Flagging the cell in view makes the new round open with a different one. When it is the
        // sole cell left, the second search finds nothing and the third, with no flags, returns
        // it.
        if (lastFound_ != RemainingCells::None && remaining_.contains(lastFound_)) {
            visited_[static_cast<std::size_t>(lastFound_)] = 1;
            visitedList_.push_back(static_cast<std::uint32_t>(lastFound_));
        }
        cell = remaining_.nearest(number, from, visited_);
        if (cell == RemainingCells::None) cell = remaining_.nearest(number, from, {});
    }
    visited_[static_cast<std::size_t>(cell)] = 1;
    visitedList_.push_back(static_cast<std::uint32_t>(cell));
    lastFound_ = cell;

    const int x = static_cast<int>(cell % cells->columns());
    const int y = static_cast<int>(cell / cells->columns());
    // The inverse of the mapping above, aimed at the cell's middle. On a board of 20 by 10 at one
    // pixel a unit, cell 47 is x = 7, y = 2 and lies at (-2.5, -2.5) in the layer's space.
    const Vec3 target = space.transformPoint({(static_cast<float>(x) + 0.5f - halfW) / perUnit,
                                              (static_cast<float>(y) + 0.5f - halfH) / perUnit, 0});
    marked_ = cell;
    mark(target);
    GameObject& camObject = cam->gameObject();
    Tween::moveTo(camObject, {target.x, target.y, cam->transform().position().z},
                  {.time = FindTime, .name = TripName});
    // Zooms in and never out: a view already at 8 or closer keeps its size.
    if (cam->orthographicSize > FindSize)
        Tween::valueTo(camObject, cam->orthographicSize, FindSize,
                       {.time = FindTime,
                        .onUpdate = "SetViewSize",
                        .onUpdateTarget = gameObject(),
                        .name = TripName});
    log::info("Find: {} at cell ({}, {}), {} left", number, x, y, left);
}

void CellFinder::SetViewSize(float size) {
    if (Camera* cam = pixleArtCam.get()) cam->orthographicSize = size;
}

// The size tween in Find calls SetViewSize by name, so the name given here and the one there must
// match.
void CellFinder::describe(TypeBuilder<CellFinder>& t) {
    t.field("pixleArtCam", &CellFinder::pixleArtCam)
        .field("ImageBoard", &CellFinder::ImageBoard)
        .field("FindButton", &CellFinder::FindButton)
        .field("Marker", &CellFinder::Marker)
        .method("Find", &CellFinder::Find)
        .method("SetViewSize", &CellFinder::SetViewSize)
        .method("unmarkLater", &CellFinder::unmarkLater);
}

GLIM_REGISTER(CellFinder);

}  // namespace glim
