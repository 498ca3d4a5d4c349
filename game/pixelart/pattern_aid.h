// PatternAid: the colour-blind aid of the colouring board. While it is on, every unpainted cell
// and every palette button carries its number's pattern beside the number, so two colours that
// look alike can still be told apart; the choice is kept with the other settings.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/gfx/rect.h"

namespace glim {

template <class T>
class TypeBuilder;
class LabelGrid;
class Toggle;
class textwritten;

class PatternAid : public Behaviour {
  public:
    /// The setting: 1 on, 0 (the default) off.
    static constexpr const char* SettingKey = "ColourBlindAid";
    /// In a label's own space (a cell is 100 x 100, centred): the pattern sits in the upper part
    /// of the cell and the number moves down by NumberDrop to make room for it.
    static constexpr Rect CellMark{-16, 13, 32, 32};
    static constexpr float NumberDrop = 16;
    /// On a palette button (80 x 80): the number moves up and the pattern sits under it.
    static constexpr Rect ButtonMark{-13, -34, 26, 26};
    static constexpr float ButtonNumberRise = 10;

    /// Set in the scene: the tool menu's toggle, and the puzzle (else the first in the scenes).
    Ref<Toggle> toggle;
    Ref<textwritten> puzzle;

    /// Whether the setting says on.
    static bool isOn();

    void start() override;
    void update() override;

    /// The menu toggle's handler: stores its state and shows or hides the patterns.
    void SetPatternAid(Toggle* from);
    /// Turns the aid on or off (stored) without a toggle.
    void setAid(bool on);

    static void describe(TypeBuilder<PatternAid>& t);

  private:
    textwritten* findPuzzle();
    /// Brings the board and the palette in line with the setting.
    void apply();
    void applyToCells(bool on);
    void applyToButtons(bool on);

    bool on_ = false;
    // What the aid was last applied to, so a new board (or a rebuilt one) gets it too.
    Ref<LabelGrid> cells_;
    Rect numberRect_;
    Rect droppedRect_;
    std::size_t buttonsDone_ = 0;
    struct Button {
        Ref<GameObject> button, pattern, number;
    };
    std::vector<Button> buttons_;
};

}  // namespace glim
