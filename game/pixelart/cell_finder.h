// CellFinder: the find button: takes the camera to the nearest cell of the chosen number that
// still needs paint, and on each further press to the next one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/gfx/color.h"
#include "game/pixelart/remaining_cells.h"

namespace glim {

template <class T>
class TypeBuilder;
class Button;
class Camera;
class LabelGrid;

class CellFinder : public Behaviour {
  public:
    /// The camera comes at least this near (orthographic size) for a finger to hit the cell.
    static constexpr float FindSize = 8;
    /// Seconds the camera takes to get there.
    static constexpr float FindTime = 0.4f;
    /// The camera's tweens of a trip to a cell found, stopped when a finger lands on the board.
    static constexpr const char* TripName = "FindTrip";
    /// Seconds the ring round the cell found stays (it goes at once when the cell is painted).
    static constexpr float MarkTime = 2.5f;

    /// Set in the scene: the colouring camera, and the board (child 1 the paint layer).
    Ref<Camera> pixleArtCam;
    Ref<GameObject> ImageBoard;
    /// Set in the scene (may be unset): the find button, switched off once the picture is done,
    /// and the ring put round the cell found.
    Ref<Button> FindButton;
    Ref<GameObject> Marker;

    void onEnable() override;
    void onDisable() override;
    void update() override;

    /// Goes to the nearest cell of the chosen number still to paint that this run of presses has
    /// not shown yet; says so when the number has none left. Nothing on a finished picture.
    void Find();
    /// The camera's orthographic size, stepped by the find tween.
    void SetViewSize(float size);

    /// The cell the last find went to (row-major index); RemainingCells::None before any.
    long lastFound() const { return lastFound_; }
    /// What the message says when `number` has nothing left to paint.
    static std::string nothingLeftText(int number);

    static void describe(TypeBuilder<CellFinder>& t);

  private:
    void onPainted(std::size_t cell, Color32 before);
    void onUnpainted(std::size_t cell);
    /// Builds the sets again when they were made for another board or disagree with its counts.
    void refresh(LabelGrid& cells, int number);
    void forgetVisited();
    void mark(Vec3 position);
    void unmark();
    Routine unmarkLater();

    RemainingCells remaining_;
    Ref<LabelGrid> indexed_;
    /// The number of the current run of presses, and the cells that run has shown: a flag per
    /// cell, and the cells flagged.
    int number_ = -1;
    std::vector<std::uint8_t> visited_;
    std::vector<std::uint32_t> visitedList_;
    long lastFound_ = RemainingCells::None;
    /// The cell the ring is round; None while it is hidden.
    long marked_ = RemainingCells::None;
    RoutineHandle unmarkRoutine_;
};

}  // namespace glim
