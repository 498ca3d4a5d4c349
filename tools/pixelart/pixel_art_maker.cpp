// Turns a rasterised item icon into a colour-by-number picture, and checks finished pictures.
#include "pixel_art_maker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

namespace glim::pixelart {

namespace {

// Reduces an icon to a small grid of numbered colours and tests the result against the game's
// rules. A palette is picked from the icon's solid areas, cells vote for its entries, rare colours
// are merged away, and the rest are moved to a lattice of tenths per channel and pushed apart.
// These steps hand on a CellPicture, whose cells hold palette indices or -1 for empty. Index 0
// carries meaning: it is the outline colour while cells vote, and the most used colour once the
// rare ones are merged. checkPixelArt works from the finished pixels alone.
std::uint32_t packRgb(Rgba c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | std::uint32_t{c.b};
}

// Returns -1 for an empty palette, which pickPalette relies on for its first colour. On a tie the
// lower index wins.
int nearestIndex(const std::vector<Rgba>& palette, Rgba c) {
    int best = -1;
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
        double d = colourDistance(palette[i], c);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Share of source pixels [p, p+1) inside the cell span [lo, hi), for every p below `limit`
// that it touches.
std::vector<std::pair<int, double>> spanWeights(double lo, double hi, int limit) {
    std::vector<std::pair<int, double>> out;
    for (int p = std::max(0, static_cast<int>(std::floor(lo))); p < hi && p < limit; ++p) {
        // The overlap of pixel and span: for a span from 1.5 to 3.2 the weights are 0.5 for pixel
        // 1, 1 for pixel 2 and 0.2 for pixel 3.
        double w = std::min(hi, p + 1.0) - std::max(lo, static_cast<double>(p));
        // Drops slivers that come only from rounding in the span's ends.
        if (w > 1e-9) out.emplace_back(p, w);
    }
    return out;
}

// A thin chain or strap crossing cells at a slant covers less than half of each, so the
// threshold alone breaks it into specks. Cells that are partly covered and would join two
// separate pieces are filled in, until nothing more joins.
void bridgeGaps(CellPicture& picture, const std::vector<double>& coverage,
                const std::vector<int>& best, double minCoverage) {
    const int w = picture.width, h = picture.height;
    // Numbers the connected pieces of filled cells by flood fill, counting diagonal neighbours as
    // connected. Empty cells stay at -1.
    auto label = [&]() {
        std::vector<int> piece(picture.cells.size(), -1);
        int next = 0;
        std::vector<int> stack;
        for (std::size_t start = 0; start < piece.size(); ++start) {
            if (picture.cells[start] < 0 || piece[start] >= 0) continue;
            piece[start] = next;
            stack.push_back(static_cast<int>(start));
            while (!stack.empty()) {
                int i = stack.back();
                stack.pop_back();
                int x = i % w, y = i / w;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        int j = ny * w + nx;
                        if (picture.cells[j] < 0 || piece[j] >= 0) continue;
                        // Marked when pushed, not when popped, so no cell enters the stack twice.
                        piece[j] = next;
                        stack.push_back(j);
                    }
            }
            ++next;
        }
        return piece;
    };
    // Each round fills at most one cell and then numbers the pieces afresh, because a bridge
    // changes which pieces are still separate. Every round but the last uses up an empty cell, so
    // the loop ends.
    for (bool joined = true; joined;) {
        joined = false;
        std::vector<int> piece = label();
        // Fullest candidate first, so a bridge follows the line rather than its fringe.
        int pick = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int i = y * w + x;
                // A candidate must be empty, covered enough to hint at a line, and have a colour
                // from the voting to be filled with.
                if (picture.cells[i] >= 0 || coverage[i] < minCoverage || best[i] < 0) continue;
                int first = -1;
                bool joins = false;
                for (int dy = -1; dy <= 1 && !joins; ++dy)
                    for (int dx = -1; dx <= 1 && !joins; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        // The cell joins something only when its neighbours belong to two
                        // different pieces; touching one piece twice does not count.
                        int p = piece[ny * w + nx];
                        if (p < 0) continue;
                        if (first < 0)
                            first = p;
                        else if (p != first)
                            joins = true;
                    }
                if (joins && (pick < 0 || coverage[i] > coverage[pick])) pick = i;
            }
        if (pick >= 0) {
            picture.cells[pick] = best[pick];
            joined = true;
        }
    }
}

}  // namespace

// The standard sRGB curve, with its straight part near black. Byte 128 decodes to about 0.216, far
// below half, which is why colours are mixed in linear values.
double srgbToLinear(std::uint8_t v) {
    double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t linearToSrgb(double v) {
    // Keeps results outside the range, which the vision matrices can produce, from wrapping round
    // when cast to a byte.
    v = std::clamp(v, 0.0, 1.0);
    double c = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(c * 255));
}

Lab toLab(Rgba c) {
    double r = srgbToLinear(c.r), g = srgbToLinear(c.g), b = srgbToLinear(c.b);
    // D65 white.
    double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // The cube root is replaced by a straight line near black, where its slope would grow without
    // limit. At 0 it gives 16 / 116, which makes the lightness exactly 0.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : (7.787 * t + 16.0 / 116.0); };
    double fx = f(x), fy = f(y), fz = f(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// Rounds a channel to tenths, 0 to 10. No byte falls halfway between two tenths, since that would
// need 4 * byte to equal 51 times an odd number.
int channelTenths(std::uint8_t byte) {
    float channel = static_cast<float>(byte) / 255.0f;
    return static_cast<int>(std::nearbyint(static_cast<double>(channel) * 10.0));
}

// Picks the byte that stands for a tenth, so that channelTenths gives the same tenth back. For 5
// it is (255 + 1) / 2 = 128, which keys to 5; even tenths are exact, such as 102 for 4.
std::uint8_t latticeByte(int tenths) {
    tenths = std::clamp(tenths, 0, 10);
    // k * 25.5 lands on a half for odd k; either neighbour keys back, prefer the upper.
    int up = (51 * tenths + 1) / 2;
    if (channelTenths(static_cast<std::uint8_t>(up)) == tenths)
        return static_cast<std::uint8_t>(up);
    return static_cast<std::uint8_t>(51 * tenths / 2);
}

// Two colours with the same key are one colour to the game: (204, 51, 51) and (210, 55, 48) both
// give (8, 2, 2).
ColourKey colourKey(Rgba c) {
    return {channelTenths(c.r), channelTenths(c.g), channelTenths(c.b)};
}

Rgba latticeColour(ColourKey k) {
    return {latticeByte(k.r), latticeByte(k.g), latticeByte(k.b), 255};
}

// Plain straight-line distance in Lab. It is on a different scale from the CIEDE2000 values of
// colourDifference, so limits for the two must not be mixed.
double colourDistance(Rgba a, Rgba b) {
    Lab p = toLab(a), q = toLab(b);
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

// The first index is always the smaller. With fewer than two colours both are -1 and the distance
// is infinite, so callers test for a negative index before using them.
NearestPair nearestPair(const std::vector<Rgba>& palette) {
    NearestPair out{-1, -1, std::numeric_limits<double>::infinity()};
    for (std::size_t i = 0; i < palette.size(); ++i)
        for (std::size_t j = i + 1; j < palette.size(); ++j)
            if (double d = colourDistance(palette[i], palette[j]); d < out.distance)
                out = {static_cast<int>(i), static_cast<int>(j), d};
    return out;
}

// Returns left, top, width and height of the part with at least the given alpha. Columns 3 to 7
// give a width of 5.
std::array<int, 4> contentBox(const Image& icon, int minAlpha) {
    int x0 = icon.width, y0 = icon.height, x1 = -1, y1 = -1;
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            if (icon.at(x, y).a < minAlpha) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    // x1 never moved, so no pixel qualified. The zero width tells downscale there is nothing to
    // draw.
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

std::vector<Rgba> pickPalette(const Image& icon, const MakerOptions& options) {
    // Binning at 5 bits per channel lets a soft gradient count as one colour; the mean of a
    // bin stands for it.
    struct Bin {
        double r = 0, g = 0, b = 0;
        int count = 0;
        int edgeCount = 0;
        // Pixels whose four neighbours fall in the same bin. The blend that anti-aliasing
        // leaves between two colours is a band a pixel or two wide and has next to none.
        int interior = 0;
        // Needs a count above 0, which holds because a bin is created only for a pixel that is
        // then added to it.
        Rgba mean() const {
            return {static_cast<std::uint8_t>(std::lround(r / count)),
                    static_cast<std::uint8_t>(std::lround(g / count)),
                    static_cast<std::uint8_t>(std::lround(b / count)), 255};
        }
    };
    // Outside the icon counts as clear, so a shape that touches the border has a rim there too.
    auto isClear = [&](int x, int y) {
        return x < 0 || y < 0 || x >= icon.width || y >= icon.height || icon.at(x, y).a < 128;
    };
    // The marker for outside or not solid has its top bit set and can never equal a real id, which
    // uses 15 bits. (204, 51, 51) becomes 25, 6 and 6, giving 25798.
    auto binOf = [&](int x, int y) -> std::uint32_t {
        if (x < 0 || y < 0 || x >= icon.width || y >= icon.height) return 1u << 31;
        Rgba c = icon.at(x, y);
        if (c.a < 250) return 1u << 31;
        return ((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3);
    };
    std::unordered_map<std::uint32_t, Bin> bins;
    int solid = 0;
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            Rgba c = icon.at(x, y);
            // Only nearly opaque pixels count, which keeps the faded fringe of the shape out of
            // the colour means.
            if (c.a < 250) continue;
            ++solid;
            std::uint32_t id = binOf(x, y);
            Bin& bin = bins[id];
            if (binOf(x - 1, y) == id && binOf(x + 1, y) == id && binOf(x, y - 1) == id &&
                binOf(x, y + 1) == id)
                ++bin.interior;
            bin.r += c.r;
            bin.g += c.g;
            bin.b += c.b;
            ++bin.count;
            // The rim of the shape is where the outline is.
            bool edge = false;
            // Looks two pixels out in each direction, so an outline a little thicker than one
            // pixel is still counted as rim.
            for (int dy = -2; dy <= 2 && !edge; ++dy)
                for (int dx = -2; dx <= 2 && !edge; ++dx) edge = isClear(x + dx, y + dy);
            if (edge) ++bin.edgeCount;
        }
    }
    if (solid == 0) return {};

    std::vector<const Bin*> order;
    for (const auto& [key, bin] : bins) order.push_back(&bin);
    // Widest flat areas first. The tie-break on the mean colour makes the order independent of how
    // the hash map happens to iterate.
    std::sort(order.begin(), order.end(), [](const Bin* a, const Bin* b) {
        if (a->interior != b->interior) return a->interior > b->interior;
        return packRgb(a->mean()) < packRgb(b->mean());
    });
    auto outline = std::max_element(order.begin(), order.end(), [](const Bin* a, const Bin* b) {
        return a->edgeCount < b->edgeCount;
    });
    // Brings the bin with the most rim pixels to the front and shifts the ones before it back by
    // one, keeping their order. It thereby becomes palette entry 0, which downscale treats as the
    // outline.
    if ((*outline)->edgeCount > 0) std::rotate(order.begin(), outline, outline + 1);

    std::vector<Rgba> palette;
    double minCount = options.minShare * solid;
    for (const Bin* bin : order) {
        if (static_cast<int>(palette.size()) >= options.maxColours) break;
        Rgba c = bin->mean();
        int near = nearestIndex(palette, c);
        // Too close to a colour already chosen, so the earlier one stands for both.
        if (near >= 0 && colourDistance(palette[near], c) < options.mergeDistance) continue;
        // Measured by interior pixels, so a blend band with many pixels but no flat area is turned
        // away. The first colour is exempt, as a thin outline may have few interior pixels.
        if (!palette.empty() && bin->interior < minCount) continue;
        palette.push_back(c);
    }
    return palette;
}

// Lays a grid over the content box, gives each cell the palette colour that covers most of it, and
// leaves thinly covered cells empty. An icon without content or palette gives a picture of width
// 0.
CellPicture downscale(const Image& icon, const std::vector<Rgba>& palette,
                      const MakerOptions& options) {
    CellPicture out;
    auto [bx, by, bw, bh] = contentBox(icon, options.cropAlpha);
    if (bw == 0 || palette.empty()) return out;
    int longest = options.longestSide;
    // With no size given, aims for about 1600 cells in the box whatever its shape. A square gets a
    // side of 40, an aspect of 0.8 gives 45, and 0.5 would give 57 but is held at 48.
    if (longest <= 0) {
        double aspect = static_cast<double>(std::min(bw, bh)) / std::max(bw, bh);
        longest = std::min(48, static_cast<int>(std::lround(40.0 / std::sqrt(aspect))));
    }
    double scale = static_cast<double>(longest) / std::max(bw, bh);
    // A very thin shape could round to no cells at all, so each side is at least 1.
    out.width = std::max(1, static_cast<int>(std::lround(bw * scale)));
    out.height = std::max(1, static_cast<int>(std::lround(bh * scale)));
    out.cells.assign(static_cast<std::size_t>(out.width) * out.height, -1);
    out.palette = palette;

    std::unordered_map<std::uint32_t, int> nearestCache;
    // Remembers the answer for each distinct RGB value, since the Lab conversion is slow and icons
    // repeat their colours. Alpha can be left out of the key because the distance ignores it.
    auto nearest = [&](Rgba c) {
        auto [it, added] = nearestCache.try_emplace(packRgb(c), 0);
        if (added) it->second = nearestIndex(palette, c);
        return it->second;
    };
    double cellW = static_cast<double>(bw) / out.width;
    double cellH = static_cast<double>(bh) / out.height;
    std::vector<double> votes(palette.size());
    std::vector<double> coverage(out.cells.size(), 0.0);
    std::vector<int> best(out.cells.size(), -1);
    for (int cy = 0; cy < out.height; ++cy) {
        // Spans are measured from the corner of the content box; bx and by are added when the
        // pixel is read.
        auto rows = spanWeights(cy * cellH, (cy + 1) * cellH, bh);
        for (int cx = 0; cx < out.width; ++cx) {
            auto cols = spanWeights(cx * cellW, (cx + 1) * cellW, bw);
            std::fill(votes.begin(), votes.end(), 0.0);
            double covered = 0;
            for (auto [sy, wy] : rows) {
                for (auto [sx, wx] : cols) {
                    Rgba c = icon.at(bx + sx, by + sy);
                    if (c.a == 0) continue;
                    // The pixel's area inside the cell, scaled by its alpha, so half-clear pixels
                    // count for half.
                    double w = wx * wy * c.a / 255.0;
                    covered += w;
                    int index = nearest(c);
                    // Extra weight helps a thin outline win its cells. The coverage total is left
                    // unweighted, so the outline affects a cell's colour but not whether it is
                    // filled.
                    votes[index] += index == 0 ? w * options.outlineWeight : w;
                }
            }
            std::size_t i = static_cast<std::size_t>(cy) * out.width + cx;
            coverage[i] = covered / (cellW * cellH);
            // Recorded even for cells that stay below the threshold, because bridgeGaps may fill
            // them later and needs their colour.
            if (covered > 0)
                best[i] =
                    static_cast<int>(std::max_element(votes.begin(), votes.end()) - votes.begin());
            if (coverage[i] >= options.coverageThreshold) out.cells[i] = best[i];
        }
    }
    // Has to wait until the whole grid is done, as it compares pieces across it.
    bridgeGaps(out, coverage, best, options.bridgeCoverage);
    return out;
}

// Folds each colour with too few cells into its nearest neighbour, then renumbers the palette by
// use. The later steps depend on that order.
void mergeRareColours(CellPicture& picture, int minCells) {
    std::size_t n = picture.palette.size();
    std::vector<int> counts(n);
    for (int c : picture.cells)
        if (c >= 0) ++counts[c];
    for (;;) {
        int rare = -1;
        // The rarest goes first and the counts are looked at again each time, so a colour can be
        // saved by what it receives: with a minimum of 3, a colour of 2 cells that takes in one of
        // 1 cell stays.
        for (std::size_t i = 0; i < n; ++i)
            if (counts[i] > 0 && counts[i] < minCells && (rare < 0 || counts[i] < counts[rare]))
                rare = static_cast<int>(i);
        if (rare < 0) break;
        int target = -1;
        double best = std::numeric_limits<double>::max();
        for (std::size_t j = 0; j < n; ++j) {
            // Colours already emptied must not be chosen, or the cells would go back to a colour
            // that was removed.
            if (static_cast<int>(j) == rare || counts[j] == 0) continue;
            double d = colourDistance(picture.palette[j], picture.palette[rare]);
            if (d < best) {
                best = d;
                target = static_cast<int>(j);
            }
        }
        // Only one colour is left in use, so there is nothing to fold it into.
        if (target < 0) break;
        for (int& c : picture.cells)
            if (c == rare) c = target;
        counts[target] += counts[rare];
        counts[rare] = 0;
    }

    // Most used first, so snapping settles the big areas before it has to move anything.
    std::vector<int> order;
    // Unused colours are dropped here and get no new index; no cell refers to them.
    for (std::size_t i = 0; i < n; ++i)
        if (counts[i] > 0) order.push_back(static_cast<int>(i));
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return counts[a] > counts[b]; });
    std::vector<int> remap(n, -1);
    std::vector<Rgba> palette;
    for (int old : order) {
        remap[old] = static_cast<int>(palette.size());
        palette.push_back(picture.palette[old]);
    }
    for (int& c : picture.cells)
        if (c >= 0) c = remap[c];
    picture.palette = std::move(palette);
}

// Gives each colour its own lattice point, in the order received. The input must have its most
// used colour first, because only the first is kept off white.
std::vector<Rgba> snapPalette(const std::vector<Rgba>& colours) {
    // Pure white cells count as painted on the fresh white paint layer: fine for highlights,
    // but a picture whose biggest colour is white would be mostly done before the child
    // starts.
    const ColourKey white{10, 10, 10};
    std::set<ColourKey> taken;
    if (!colours.empty()) taken.insert(white);
    std::vector<Rgba> out;
    for (Rgba c : colours) {
        // The lattice points of the box around the colour, nearest by eye, so a faint tint
        // stays faint instead of one channel rounding the other way; where all are taken, the
        // box grows by a step.
        const int lo[3] = {c.r * 10 / 255, c.g * 10 / 255, c.b * 10 / 255};
        // Together with lo this brackets each channel: 60 lies between tenths 2 and 3, while 51 is
        // exactly 2 and gives a box one point wide.
        const int hi[3] = {(c.r * 10 + 254) / 255, (c.g * 10 + 254) / 255, (c.b * 10 + 254) / 255};
        ColourKey key{};
        double best = std::numeric_limits<double>::max();
        // Stops growing as soon as a free point has been found, since best is then no longer the
        // maximum.
        for (int grow = 0; grow <= 10 && best == std::numeric_limits<double>::max(); ++grow) {
            for (int r = std::max(0, lo[0] - grow); r <= std::min(10, hi[0] + grow); ++r)
                for (int g = std::max(0, lo[1] - grow); g <= std::min(10, hi[1] + grow); ++g)
                    for (int b = std::max(0, lo[2] - grow); b <= std::min(10, hi[2] + grow); ++b) {
                        ColourKey k{r, g, b};
                        if (taken.count(k)) continue;
                        double d = colourDistance(latticeColour(k), c);
                        if (d < best) {
                            best = d;
                            key = k;
                        }
                    }
        }
        // White is barred only for the first colour; from the second on it may be used like any
        // other point.
        if (out.empty()) taken.erase(white);
        // Keeps the keys distinct, so two colours never share a number in the game.
        taken.insert(key);
        out.push_back(latticeColour(key));
    }
    return out;
}

// Repairs pairs that ended up closer than MinColourDistance, by moving the less used colour to a
// clear lattice point or, failing that, by folding it into the other.
void separateNearColours(CellPicture& picture) {
    std::vector<Rgba>& palette = picture.palette;
    std::vector<int> counts(palette.size());
    for (int c : picture.cells)
        if (c >= 0) ++counts[static_cast<std::size_t>(c)];
    const ColourKey white{10, 10, 10};
    // Each round settles one pair for good (moved clear of all, or folded), so it ends.
    for (std::size_t round = 0; round <= palette.size() * palette.size(); ++round) {
        NearestPair near = nearestPair(palette);
        if (near.first < 0 || near.distance >= MinColourDistance) break;
        // The colour with fewer cells moves, so the larger area keeps its look. On equal counts
        // the later one moves.
        const int mover = counts[near.first] >= counts[near.second] ? near.second : near.first;
        const int keeper = mover == near.first ? near.second : near.first;
        const Rgba old = palette[mover];
        std::optional<Rgba> best;
        // Limits how far a colour may drift. If no clear point lies within twice the minimum
        // distance, folding is preferred to a colour that no longer resembles the original.
        double bestDistance = 2 * MinColourDistance;
        for (int r = 0; r <= 10; ++r)
            for (int g = 0; g <= 10; ++g)
                for (int b = 0; b <= 10; ++b) {
                    const ColourKey k{r, g, b};
                    // Holds to the rule from snapPalette that the first colour is not white.
                    if (mover == 0 && k == white) continue;
                    const Rgba c = latticeColour(k);
                    bool clear = true;
                    // The new place must be clear of every other colour, not just the partner, or
                    // the move would only create another close pair.
                    for (std::size_t o = 0; o < palette.size() && clear; ++o)
                        if (static_cast<int>(o) != mover &&
                            colourDistance(c, palette[o]) < MinColourDistance)
                            clear = false;
                    if (!clear) continue;
                    if (double d = colourDistance(c, old); d < bestDistance) {
                        bestDistance = d;
                        best = c;
                    }
                }
        if (best) {
            palette[mover] = *best;
            continue;
        }
        // Cells are handed over before anything is renumbered. Then the entry is erased and the
        // indices above it drop by one: with mover 2, cells of colour 3 become 2. If keeper lies
        // above mover, its cells shift along with the others.
        for (int& c : picture.cells)
            if (c == mover) c = keeper;
        counts[keeper] += counts[mover];
        counts.erase(counts.begin() + mover);
        palette.erase(palette.begin() + mover);
        for (int& c : picture.cells)
            if (c > mover) --c;
    }
}

// The order matters: merging sorts by use, which snapping needs, and the distances are checked
// last because snapping shifts the colours.
Image makePixelArt(const Image& icon, const MakerOptions& options) {
    std::vector<Rgba> palette = pickPalette(icon, options);
    CellPicture cells = downscale(icon, palette, options);
    if (cells.width == 0) return {};
    mergeRareColours(cells, options.minCellsPerColour);
    cells.palette = snapPalette(cells.palette);
    separateNearColours(cells);
    Image out(cells.width, cells.height);
    // Cells of -1 are skipped and keep the pixel value the Image was created with.
    for (std::size_t i = 0; i < cells.cells.size(); ++i)
        if (cells.cells[i] >= 0) out.pixels[i] = cells.palette[cells.cells[i]];
    return out;
}

static std::string keyText(ColourKey k) {
    return std::to_string(k.r) + "," + std::to_string(k.g) + "," + std::to_string(k.b);
}

// Collects all the problems instead of stopping at the first; an empty list means the picture
// passes. Size, alpha, lattice, shared keys, colour distance, palette size and cells per colour
// are each tested on their own.
std::vector<std::string> checkPixelArt(const Image& picture) {
    std::vector<std::string> problems;
    int longest = std::max(picture.width, picture.height);
    if (longest < 32 || longest > 48 || std::min(picture.width, picture.height) < 1)
        problems.push_back("size " + std::to_string(picture.width) + "x" +
                           std::to_string(picture.height) + ": the longer side must be 32 to 48");

    std::map<ColourKey, int> uses;
    std::map<ColourKey, std::set<std::uint32_t>> shades;
    int halfAlpha = 0, offLattice = 0;
    for (Rgba c : picture.pixels) {
        // Counted before the alpha limit below, so faint pixels that get no number are still
        // reported.
        if (c.a != 0 && c.a != 255) ++halfAlpha;
        if (c.a < 128) continue;
        ColourKey key = colourKey(c);
        ++uses[key];
        shades[key].insert(packRgb(c));
        // Alpha is set to 255 for the comparison, so a partly clear pixel is not also reported as
        // off the lattice.
        if (Rgba{c.r, c.g, c.b, 255} != latticeColour(key)) ++offLattice;
    }
    if (halfAlpha > 0)
        problems.push_back(std::to_string(halfAlpha) + " pixels are neither clear nor opaque");
    if (offLattice > 0)
        problems.push_back(std::to_string(offLattice) + " pixels are off the one-decimal lattice");
    // More than one shade under a key would be painted as a single number, losing the difference
    // between them.
    for (const auto& [key, set] : shades)
        if (set.size() > 1)
            problems.push_back(std::to_string(set.size()) + " different colours share key (" +
                               std::to_string(key.r) + "," + std::to_string(key.g) + "," +
                               std::to_string(key.b) + ")");
    std::vector<Rgba> colours;
    for (const auto& entry : uses) colours.push_back(latticeColour(entry.first));
    // Works on one colour per key, so cells that share a key do not show up here as a pair at
    // distance 0.
    if (NearestPair near = nearestPair(colours);
        near.first >= 0 && near.distance < MinColourDistance)
        problems.push_back("colours (" + keyText(colourKey(colours[near.first])) + ") and (" +
                           keyText(colourKey(colours[near.second])) + ") are only " +
                           std::to_string(near.distance).substr(0, 4) +
                           " apart: a child cannot tell them apart");
    if (uses.size() < 2 || uses.size() > 12)
        problems.push_back(std::to_string(uses.size()) + " palette colours: must be 2 to 12");
    for (const auto& [key, count] : uses)
        if (count < 3)
            problems.push_back("colour (" + std::to_string(key.r) + "," + std::to_string(key.g) +
                               "," + std::to_string(key.b) + ") numbers only " +
                               std::to_string(count) + " cells");
    return problems;
}

// Built on the first call and kept for the life of the program, so callers may hold the reference.
// The ranges below expand to 48 items in order of category.
const std::vector<LockedItem>& lockedItems() {
    static const std::vector<LockedItem> items = [] {
        // Category, then the ranges of its items that start locked.
        struct Range {
            // Both ends are included: 3 to 4 gives two items.
            int category, first, last;
        };
        const Range ranges[] = {{0, 3, 4},  {0, 6, 13}, {1, 5, 13}, {2, 3, 7},
                                {3, 5, 11}, {4, 4, 9},  {5, 6, 11}, {6, 5, 9}};
        std::vector<LockedItem> out;
        for (const Range& r : ranges)
            for (int i = r.first; i <= r.last; ++i) out.push_back({r.category, i});
        return out;
    }();
    return items;
}

// The position in the list is the category number. A number outside 0 to 6 gives an empty string.
std::string kindFolder(int category) {
    static const char* const names[] = {"Dresses", "Bottoms",  "Shoes", "Hairs",
                                        "Crown",   "Necklace", "Bags"};
    if (category < 0 || category >= 7) return {};
    return names[category];
}

}  // namespace glim::pixelart
