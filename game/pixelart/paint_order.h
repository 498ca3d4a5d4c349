// PaintOrder: the order in which the cells of a picture were painted, kept beside its saved
// paint layer so that the finished picture can be played back as a time-lapse.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glim {

class PaintOrder {
  public:
    /// The order of the picture open in the colouring; empty (0 x 0) before one is opened.
    static PaintOrder& current();

    PaintOrder() = default;
    /// An empty order for a picture of width x height cells.
    PaintOrder(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    /// Cells in the order.
    std::size_t size() const { return live_; }
    bool contains(int cell) const;
    /// The cells (row-major index, row 0 the bottom row) in the order they were painted.
    std::vector<int> cells() const;

    /// The cell was painted now: it goes to the end (a cell painted again after an undo moves
    /// there). Cells outside the picture are ignored.
    void record(int cell);
    /// The cell is unpainted again (an undo): it leaves the order. Nothing happens for a cell
    /// not in it.
    void forget(int cell);

    /// The file's text: a header line, the picture's size, the count, then the cells.
    std::string encode() const;
    /// The order in `text` when it is a whole, sound order for a width x height picture; nullopt
    /// otherwise, with the reason in `why` (a cell outside the picture, a cell twice, a count
    /// that does not match, another size, anything after the cells).
    static std::optional<PaintOrder> parse(std::string_view text, int width, int height,
                                           std::string* why = nullptr);

    /// `<folder>/<category>/<item>order.txt`, beside the saved layer `<item>grey.png`.
    static std::filesystem::path path(const std::filesystem::path& folder, int category, int item);
    /// The largest file an order of width x height cells may be.
    static std::uintmax_t largestFile(int width, int height);

    /// Makes current() the saved order in `file` for a width x height picture. A missing or
    /// empty file (progress saved before orders were kept) gives an empty order silently; a
    /// damaged one, one far too large, a folder or a link out of the data folder is ignored with
    /// a warning, and the order starts empty. The cells already painted then come first in a
    /// time-lapse, as they stand.
    static void open(const std::filesystem::path& file, int width, int height);
    /// Writes the order, atomically, to the file it was opened from; cells whose number is shown
    /// on the board again (not painted) are left out first. False (logged) when nothing was
    /// opened or the write failed.
    bool save();
    /// What save() would write now (the same leaving-out first), for writing elsewhere, e.g. on
    /// another thread. Nothing (logged) when no picture's order was opened.
    struct Snapshot {
        std::filesystem::path file;
        std::string text;
    };
    std::optional<Snapshot> toSave();

  private:
    void compact();

    int width_ = 0, height_ = 0;
    std::filesystem::path file_;
    /// Cells in paint order; -1 where a cell was taken out since the last compaction.
    std::vector<int> order_;
    /// For each cell, its place in order_, or -1.
    std::vector<int> at_;
    std::size_t live_ = 0;
};

}  // namespace glim
