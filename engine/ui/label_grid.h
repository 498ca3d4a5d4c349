// LabelGrid: a grid of short labels kept in arrays and drawn by the renderer, instead of one
// object per label: a colour-by-number board of 256 x 256 cells is 65,536 labels, too many
// objects to make within a frame or to keep in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/gfx/color.h"
#include "engine/gfx/rect.h"
#include "engine/ui/label_marks.h"
#include "engine/ui/text.h"

namespace glim {

/// Lives on a plain transform in a world canvas. Cell (column, row) sits at local position
/// (column / cellsPerUnit - offsetX, row / cellsPerUnit - offsetY), integer divisions; there its
/// label is drawn in `labelRect` scaled by `labelScale`, as a Text of the grid's style would be.
class LabelGrid : public Behaviour {
  public:
    // The style of every label, as a Text's.
    std::string font = "DejaVu Sans";
    int fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color color = Color::black();
    /// Labels showing `highlighted` use this colour instead (-1: none).
    int highlighted = -1;
    Color highlightColor = Color::red();
    /// A label's rectangle in its own space, and its scale in the grid's.
    Rect labelRect{-50, -50, 100, 100};
    Vec3 labelScale{1, 1, 1};
    /// What a label's name is when it shows `number` ("Text3"), and when it shows nothing.
    std::string namePrefix = "Text";
    std::string blankName = "Label";
    /// A small picture beside each shown label, by its number, in the label's colour; none: the
    /// labels alone.
    std::shared_ptr<const LabelMarks> marks;

    /// Sets the size and the placement; every cell shows nothing.
    void reset(int columns, int rows, int cellsPerUnit, int offsetX, int offsetY);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    std::size_t size() const { return numbers_.size(); }

    /// The number cell n (row-major, row 0 the bottom row) shows; -1: none.
    int number(std::size_t n) const { return n < numbers_.size() ? numbers_[n] : -1; }
    void setNumber(std::size_t n, int number);
    /// Whether the label of cell n is shown (a cell painted right hides its number).
    bool shown(std::size_t n) const { return n < shown_.size() && shown_[n] != 0; }
    void setShown(std::size_t n, bool on) {
        if (n < shown_.size()) shown_[n] = on ? 1 : 0;
    }
    /// The label's text: its number, or "" for none.
    const std::string& text(std::size_t n) const;
    /// The colour cell n's label is drawn in.
    Color colorOf(std::size_t n) const {
        int k = number(n);
        return k >= 0 && k == highlighted ? highlightColor : color;
    }
    /// The name the label of cell n goes by ("Text3", or the blank name).
    std::string nameOf(std::size_t n) const {
        int k = number(n);
        return k >= 0 ? namePrefix + text(n) : blankName;
    }
    /// Where cell n's label sits in the grid's space, and in the world.
    Vec3 localPositionOf(std::size_t n) const;
    Vec3 positionOf(std::size_t n) const;
    /// The cells whose labels may show in the local region (their rectangles grown by the font
    /// size, as labels may spill out of them): columns [x0, x1), rows [y0, y1).
    struct Range {
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    };
    Range cellsIn(const Rect& region) const;

  private:
    int columns_ = 0, rows_ = 0, perUnit_ = 1, offsetX_ = 0, offsetY_ = 0;
    std::vector<std::int32_t> numbers_;
    std::vector<std::uint8_t> shown_;
    std::vector<std::string> texts_;  ///< by number
};

}  // namespace glim
