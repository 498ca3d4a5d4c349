// PaintHistory: the undo button: takes back the last taps and brush strokes on the colouring
// board, several deep, for as long as the game runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/gfx/color.h"

namespace glim {

template <class T>
class TypeBuilder;
class Button;

class PaintHistory : public Behaviour {
  public:
    /// Taps and strokes kept per picture; the oldest goes first.
    static constexpr std::size_t MaxSteps = 50;
    /// Pictures whose steps are kept while the game runs; the one opened longest ago goes first.
    static constexpr std::size_t MaxPictures = 8;
    /// Set in the scene (may be unset): the undo button, switched off while there is nothing to
    /// take back.
    Ref<Button> UndoButton;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void lateUpdate() override;

    /// Takes back the last tap or stroke (one press to release): the cells' paint, their numbers,
    /// their numbers' counts and done marks, and the progress. A finished picture stays finished.
    void Undo();
    /// Taps and strokes the open picture can take back.
    std::size_t steps();

    /// Forgets every picture's steps.
    static void clearAll();

    static void describe(TypeBuilder<PaintHistory>& t);

  private:
    struct Cell {
        std::uint32_t index;
        Color32 before;
    };
    using Step = std::vector<Cell>;
    struct Picture {
        std::deque<Step> steps;
        std::uint64_t lastOpened = 0;
    };

    void onPainted(std::size_t cell, Color32 before);
    void onCorrect();
    void subscribe(bool on);
    /// The open picture's steps; on the first call of a visit, those kept from an earlier visit
    /// are checked against the board. Null until the board is built.
    Picture* picture();

    std::string key_;
    /// Paint is going into the newest step until the pointer is lifted.
    bool stepOpen_ = false;

    static std::map<std::string, Picture> pictures_;
    static std::uint64_t opened_;
};

}  // namespace glim
