// The marks beside a LabelGrid's labels: blended straight into a software frame from coverage at
// the drawn size, or copied from the sheet through SDL.
#include "app/label_mark_drawing.h"

#include <algorithm>
#include <cmath>

#include "app/glyph_blend.h"
#include "app/renderer.h"
#include "engine/ui/label_grid.h"

namespace glim::app {

namespace {

// Draws the marks beside a grid's labels in one of two ways. When the frame is a surface in memory
// and the grid is upright on it, drawLabelMarks takes coverage at the drawn pixel size from
// MarkCoverage and blends it row by row into the frame. Otherwise it sends each mark as a textured
// quad cut from the sheet. MarkCoverage keeps a set of tiles for each recent size, and each tile
// is made when first asked for. All sets belong to one sheet and layout, and a change of either
// drops them all.
SDL_Color sdlColor(Color c) {
    const Color32 b = c.to32();
    return {b.r, b.g, b.b, b.a};
}

}  // namespace

// Gives null for an index outside the sheet's marks or when no coverage could be made, so callers
// must check. The pointer leads into this cache and lasts only as long as this set of tiles.
const std::uint8_t* MarkCoverage::Tiles::tile(int k) {
    if (k < 0 || k >= marks_.count) return nullptr;
    if (tiles_.empty()) tiles_.resize(static_cast<std::size_t>(marks_.count));
    std::vector<std::uint8_t>& t = tiles_[static_cast<std::size_t>(k)];
    if (t.empty()) t = marks_.coverage(k, side_);
    return t.empty() ? nullptr : t.data();
}

// Needs a sheet that is not null. The reference is good only until the next call, which may drop
// or clear entries.
MarkCoverage::Tiles& MarkCoverage::at(const LabelMarks& marks, int side, std::uint64_t frame) {
    // The first entry speaks for all, since a mismatch clears the whole list before a new one is
    // added. The version catches a sheet whose pixels changed while the pointer stayed the same.
    const bool sameSheet = !sizes_.empty() && sizes_.front().marks_.sheet == marks.sheet &&
                           sheetVersion_ == marks.sheet->version() &&
                           sizes_.front().marks_.tileSize == marks.tileSize &&
                           sizes_.front().marks_.columns == marks.columns &&
                           sizes_.front().marks_.count == marks.count;
    if (!sameSheet) {
        sizes_.clear();
        sheetVersion_ = marks.sheet->version();
    }
    for (Tiles& t : sizes_)
        if (t.side_ == side) {
            t.lastUsed_ = frame;
            return t;
        }
    // The list is full, so the size unused for longest goes: with last uses in frames 10, 7 and
    // 12, the one from frame 7.
    if (sizes_.size() >= MaxSizes)
        sizes_.erase(std::min_element(
            sizes_.begin(), sizes_.end(),
            [](const Tiles& a, const Tiles& b) { return a.lastUsed_ < b.lastUsed_; }));
    Tiles& t = sizes_.emplace_back();
    t.marks_ = marks;
    t.side_ = side;
    t.lastUsed_ = frame;
    return t;
}

// The grid must have marks, as the pointer is followed before any check. `cells` counts columns
// and rows of the grid, `clip` is in frame pixels.
void SceneRenderer::drawLabelMarks(const LabelGrid& grid, const SDL_Rect& cells,
                                   const ScreenMap& map, const SDL_Rect& clip) {
    const LabelMarks& marks = *grid.marks;
    if (!marks.valid() || cells.w <= 0 || cells.h <= 0) return;
    const Vec3 s = grid.labelScale;
    const Rect r = marks.rect;
    // A label's mark rectangle in the grid's space, from the label's position.
    auto corner = [&](const Vec3& p, float lx, float ly) {
        return Vec3{p.x + s.x * lx, p.y + s.y * ly, p.z};
    };
    // Without a surface there are no pixels to blend into. With one, b and c at 0 rule out
    // rotation and shear, and d * s.y must be negative because the grid's y goes up while frame
    // rows count down.
    SDL_Surface* direct = target_.surface();
    // Upright, unmirrored, as the board is: every mark is the same square of frame pixels.
    const bool upright =
        direct && map.affine && map.b == 0 && map.c == 0 && map.a * s.x > 0 && map.d * s.y < 0;
    const int columns = grid.columns();
    if (upright) {
        const float side = map.a * s.x * r.width;
        // One whole side for all marks, so a tile's coverage serves every label: 17.6 becomes 18,
        // and anything below 0.5 becomes 0 and draws nothing.
        const int px = static_cast<int>(std::lround(side));
        if (px <= 0) return;
        text_.flushGlyphs();  // what was queued before lies under the marks
        MarkCoverage::Tiles& tiles = markCoverage_.at(marks, px, frame_);
        const SDL_Rect whole{0, 0, direct->w, direct->h};
        SDL_Rect box{};
        // The blending writes straight to memory, so the clip is first cut to the surface; no row
        // or column outside it may be touched.
        if (!SDL_IntersectRect(&clip, &whole, &box)) return;
        for (int y = cells.y; y < cells.y + cells.h; ++y)
            for (int x = cells.x; x < cells.x + cells.w; ++x) {
                // Cells are numbered row by row: with 10 columns, column 3 of row 2 is cell 23.
                const std::size_t n =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) +
                    static_cast<std::size_t>(x);
                const int k = grid.number(n);
                if (k < 0 || !grid.shown(n)) continue;
                SDL_FPoint top{};
                map.map(corner(grid.localPositionOf(n), r.xMin(), r.yMax()), top);
                const int left = static_cast<int>(std::lround(top.x));
                const int up = static_cast<int>(std::lround(top.y));
                // Only the part inside the box is blended. A mark 18 wide at left = -5 with the
                // box starting at 0 covers columns 0 to 12 and reads its coverage from column 5
                // on.
                const int x0 = std::max(left, box.x), x1 = std::min(left + px, box.x + box.w);
                const int y0 = std::max(up, box.y), y1 = std::min(up + px, box.y + box.h);
                if (x1 <= x0 || y1 <= y0) continue;
                // Asked for after the clip test, so no coverage is made for marks that are out of
                // view.
                const std::uint8_t* cov = tiles.tile(marks.tileOf(k));
                if (!cov) continue;
                const SDL_Color color = sdlColor(grid.colorOf(n));
                // The pitch counts bytes, so the row is found on a byte pointer before the cast to
                // 32-bit pixels. Coverage rows are px bytes apart with no padding.
                for (int row = y0; row < y1; ++row)
                    blendCoverageRow(reinterpret_cast<std::uint32_t*>(
                                         static_cast<std::uint8_t*>(direct->pixels) +
                                         static_cast<std::ptrdiff_t>(row) * direct->pitch) +
                                         x0,
                                     cov + static_cast<std::ptrdiff_t>(row - up) * px + (x0 - left),
                                     x1 - x0, color);
                ++stats_.sprites;
            }
        return;
    }
    // Any other frame or placement: each mark is a quad of the sheet.
    SDL_Texture* tex = textures_.get(marks.sheet);
    if (!tex) return;
    const float sw = static_cast<float>(marks.sheet->width()),
                sh = static_cast<float>(marks.sheet->height());
    for (int y = cells.y; y < cells.y + cells.h; ++y)
        for (int x = cells.x; x < cells.x + cells.w; ++x) {
            const std::size_t n = static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) +
                                  static_cast<std::size_t>(x);
            const int k = grid.number(n);
            if (k < 0 || !grid.shown(n)) continue;
            const Vec3 p = grid.localPositionOf(n);
            SDL_FPoint q[4] = {};
            // A mark is skipped whole if even one corner cannot be mapped.
            if (!map.map(corner(p, r.xMin(), r.yMin()), q[0]) ||
                !map.map(corner(p, r.xMax(), r.yMin()), q[1]) ||
                !map.map(corner(p, r.xMax(), r.yMax()), q[2]) ||
                !map.map(corner(p, r.xMin(), r.yMax()), q[3]))
                continue;
            if (!overlaps(q, 4, clip)) continue;
            const Rect t = marks.tileRect(marks.tileOf(k));
            // Tile edges are in sheet pixels and are divided by the sheet's size to lie in 0..1: x
            // 32 on a sheet 128 wide gives 0.25.
            const SDL_FPoint uv[4] = {{t.xMin() / sw, t.yMin() / sh},
                                      {t.xMax() / sw, t.yMin() / sh},
                                      {t.xMax() / sw, t.yMax() / sh},
                                      {t.xMin() / sw, t.yMax() / sh}};
            drawQuad(tex, q, uv, sdlColor(grid.colorOf(n)));
            ++stats_.sprites;
        }
}

}  // namespace glim::app
