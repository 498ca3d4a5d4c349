// PaintOrder: recording, the file format, and reading and writing it beside the saved layer.
#include "game/pixelart/paint_order.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/ui/label_grid.h"
#include "game/pixelart/textwritten.h"

namespace glim {

namespace fs = std::filesystem;

namespace {

// Keeps the painted cells as a list in paint order, with a second table giving each cell's place
// in that list, so recording, removing and testing a cell need no search. Removing leaves a -1
// hole, which compaction later squeezes out. The text form is written by encode and rebuilt by
// parse, which checks each cell before recording it. Opening a picture replaces the one shared
// order and binds it to a file; saving needs that binding, and first drops cells the board shows
// as unpainted.
constexpr std::string_view Header = "glimmerly paint order 1";
constexpr std::size_t CellsPerLine = 32;

/// Reads tokens separated by blanks and line ends.
class Tokens {
  public:
    explicit Tokens(std::string_view text) : text_(text) {}
    std::string_view next() {
        while (at_ < text_.size() && isBlank(text_[at_])) ++at_;
        const std::size_t start = at_;
        while (at_ < text_.size() && !isBlank(text_[at_])) ++at_;
        return text_.substr(start, at_ - start);
    }
    /// A whole non-negative decimal number below `limit`.
    bool number(long long limit, long long& out) {
        std::string_view t = next();
        // Twelve characters at most keep the value well inside long long. The whole token must be
        // used up, so 12x fails, and the limit itself is excluded.
        if (t.empty() || t.size() > 12 || t[0] == '-') return false;
        auto r = std::from_chars(t.data(), t.data() + t.size(), out);
        return r.ec == std::errc() && r.ptr == t.data() + t.size() && out < limit;
    }
    bool atEnd() {
        while (at_ < text_.size() && isBlank(text_[at_])) ++at_;
        return at_ == text_.size();
    }

  private:
    static bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
    std::string_view text_;
    std::size_t at_ = 0;
};

bool fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

}  // namespace

PaintOrder& PaintOrder::current() {
    static PaintOrder order;
    return order;
}

PaintOrder::PaintOrder(int width, int height)
    : width_(width > 0 && height > 0 ? width : 0), height_(width > 0 && height > 0 ? height : 0) {
    // One side of zero or less has made both sides 0, so 5 x -1 gives an empty table and every
    // cell then counts as outside.
    at_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), -1);
}

bool PaintOrder::contains(int cell) const {
    return cell >= 0 && static_cast<std::size_t>(cell) < at_.size() &&
           at_[static_cast<std::size_t>(cell)] >= 0;
}

std::vector<int> PaintOrder::cells() const {
    std::vector<int> out;
    out.reserve(live_);
    for (int c : order_)
        if (c >= 0) out.push_back(c);
    return out;
}

void PaintOrder::record(int cell) {
    if (cell < 0 || static_cast<std::size_t>(cell) >= at_.size()) return;
    // Taking the old entry out first keeps a cell in the list at most once: with 4, 7, 9 recorded,
    // painting 7 again gives 4, -1, 9, 7. It must come before the place is read from
    // order_.size(), since forget may compact the list.
    forget(cell);
    at_[static_cast<std::size_t>(cell)] = static_cast<int>(order_.size());
    order_.push_back(cell);
    ++live_;
}

// Marks a hole instead of erasing, so the places of later cells stay valid. Compaction waits until
// the list has more than 64 places and fewer than half are live: 100 places are squeezed when the
// 51st cell goes, leaving 49.
void PaintOrder::forget(int cell) {
    if (!contains(cell)) return;
    int& place = at_[static_cast<std::size_t>(cell)];
    order_[static_cast<std::size_t>(place)] = -1;
    place = -1;
    --live_;
    // Undoing one cell at a time must not make every later undo walk the whole list.
    if (order_.size() > 64 && live_ < order_.size() / 2) compact();
}

void PaintOrder::compact() {
    std::vector<int> kept = cells();
    order_ = std::move(kept);
    // Cells taken out already hold -1 in at_, so only the kept ones need a new place.
    for (std::size_t i = 0; i < order_.size(); ++i)
        at_[static_cast<std::size_t>(order_[i])] = static_cast<int>(i);
}

std::string PaintOrder::encode() const {
    std::string out;
    out.reserve(64 + live_ * 6);
    out += Header;
    out += "\nsize " + std::to_string(width_) + " " + std::to_string(height_);
    out += "\ncells " + std::to_string(live_) + "\n";
    std::size_t onLine = 0;
    for (int c : order_) {
        if (c < 0) continue;
        if (onLine > 0) out += ' ';
        out += std::to_string(c);
        if (++onLine == CellsPerLine) {
            out += '\n';
            onLine = 0;
        }
    }
    if (onLine > 0) out += '\n';
    return out;
}

std::optional<PaintOrder> PaintOrder::parse(std::string_view text, int width, int height,
                                            std::string* why) {
    const std::size_t lineEnd = text.find('\n');
    std::string_view first = text.substr(0, lineEnd);
    if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
    if (first != Header) {
        fail(why, "does not start as a paint order does");
        return std::nullopt;
    }
    Tokens t(lineEnd == std::string_view::npos ? std::string_view{} : text.substr(lineEnd + 1));
    long long w = 0, h = 0, count = 0;
    // Sides stay below 32768, so the area stays below 2^30 and the casts of cell numbers to int
    // lose nothing.
    constexpr long long Side = 1 << 15;
    if (t.next() != "size" || !t.number(Side, w) || !t.number(Side, h)) {
        fail(why, "has no picture size");
        return std::nullopt;
    }
    if (w != width || h != height) {
        fail(why, "is for a " + std::to_string(w) + " x " + std::to_string(h) + " picture, not " +
                      std::to_string(width) + " x " + std::to_string(height));
        return std::nullopt;
    }
    const long long area = w * h;
    // The limit is exclusive, hence the extra one: a 10 x 10 picture may have 100 cells in its
    // order, not 101.
    if (t.next() != "cells" || !t.number(area + 1, count)) {
        fail(why, "has no cell count");
        return std::nullopt;
    }
    PaintOrder order(width, height);
    order.order_.reserve(static_cast<std::size_t>(count));
    for (long long i = 0; i < count; ++i) {
        long long cell = 0;
        if (!t.number(area, cell)) {
            fail(why, "has cell " + std::to_string(i) + " missing or outside the picture");
            return std::nullopt;
        }
        // record would quietly move a repeated cell to the end, so it has to be caught before.
        if (order.contains(static_cast<int>(cell))) {
            fail(why, "has cell " + std::to_string(cell) + " twice");
            return std::nullopt;
        }
        order.record(static_cast<int>(cell));
    }
    // A count too small shows up here, one too large as a missing cell in the loop above.
    if (!t.atEnd()) {
        fail(why, "goes on after its " + std::to_string(count) + " cells");
        return std::nullopt;
    }
    return order;
}

fs::path PaintOrder::path(const fs::path& folder, int category, int item) {
    return folder / std::to_string(category) / (std::to_string(item) + "order.txt");
}

std::uintmax_t PaintOrder::largestFile(int width, int height) {
    // Every cell once, with up to six digits and a separator each, and the header lines.
    const auto cells = static_cast<std::uintmax_t>(width > 0 ? width : 0) *
                       static_cast<std::uintmax_t>(height > 0 ? height : 0);
    return 7 * cells + 256;
}

void PaintOrder::open(const fs::path& file, int width, int height) {
    PaintOrder& order = current();
    // The old order goes before the file is looked at, so each early return below leaves an empty
    // order bound to this file, ready for a later save.
    order = PaintOrder(width, height);
    order.file_ = file;
    const auto ignore = [&](const std::string& why) {
        log::warning("The paint order {} {}; ignored, the time-lapse starts from what is painted",
                     file.string(), why);
    };
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link goes on to the folder check,
    // which comes before the calls that follow links.
    const fs::file_status link = fs::symlink_status(file, ec);
    if (ec || link.type() == fs::file_type::not_found) return;
    if (!DataFolder::staysInside(file)) {
        ignore("leads outside the data folder");
        return;
    }
    if (fs::status(file, ec).type() != fs::file_type::regular || ec) {
        ignore("is not a file");
        return;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size == 0) return;
    if (size > largestFile(width, height)) {
        ignore("is " + std::to_string(size) + " bytes, more than such an order takes");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    std::optional<PaintOrder> parsed = parse(text, width, height, &why);
    if (!parsed) {
        ignore(why);
        return;
    }
    order = std::move(*parsed);
    // The move brought parse's empty file path with it, so the binding is set again.
    order.file_ = file;
}

std::optional<PaintOrder::Snapshot> PaintOrder::toSave() {
    // Only a board with as many cells as this picture is consulted. The loop below walks a copy of
    // the cells, so forget may change or compact the list meanwhile.
    if (file_.empty() || at_.empty()) {
        log::warning("PaintOrder: no picture's order to save");
        return std::nullopt;
    }
    // A cell in the order whose number shows again is not painted on the layer being saved.
    if (const LabelGrid* board = textwritten::Cells.get(); board && board->size() == at_.size())
        for (int c : cells())
            if (board->shown(static_cast<std::size_t>(c))) forget(c);
    return Snapshot{file_, encode()};
}

bool PaintOrder::save() {
    std::optional<Snapshot> s = toSave();
    return s && writeFileAtomically(s->file, s->text);
}

}  // namespace glim
