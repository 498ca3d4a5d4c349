// Turns a rasterised item icon into a colour-by-number picture, and checks finished pictures.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace glim::pixelart {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

/// An RGBA8 picture, straight (not premultiplied) alpha, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
    Rgba& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

/// A channel byte as the colouring mode keys it: byte / 255 in single precision, times 10
/// in double precision, rounded half to even. Gives tenths, 0..10.
int channelTenths(std::uint8_t byte);

/// The byte that stands for `tenths` (0..10): the one nearest tenths * 25.5 that keys back
/// to the same tenths.
std::uint8_t latticeByte(int tenths);

/// Colour as the colouring mode tells palette entries apart, in tenths per channel.
struct ColourKey {
    int r = 0, g = 0, b = 0;
    friend auto operator<=>(const ColourKey&, const ColourKey&) = default;
};
ColourKey colourKey(Rgba c);
/// The opaque colour on the lattice for a key.
Rgba latticeColour(ColourKey k);

/// CIE L*a*b* (D65 white).
struct Lab {
    double l = 0, a = 0, b = 0;
};
/// An sRGB channel byte as linear light, 0..1.
double srgbToLinear(std::uint8_t v);
/// Linear light 0..1 as an sRGB channel byte (clamped).
std::uint8_t linearToSrgb(double v);
Lab toLab(Rgba c);

/// Perceptual distance (CIE76 delta E over sRGB); alpha ignored.
double colourDistance(Rgba a, Rgba b);

/// The least distance (CIE76 delta E) between two colours of one picture. Side by side on the
/// palette, swatches this far apart are plainly different colours to a child; nearer ones
/// (three lavenders a few units apart) are one colour to her, with three numbers.
constexpr double MinColourDistance = 20.0;

/// The two nearest colours of a palette and their distance; {-1, -1, inf} for fewer than two.
struct NearestPair {
    int first = -1, second = -1;
    double distance = 0;
};
NearestPair nearestPair(const std::vector<Rgba>& palette);

struct MakerOptions {
    /// Cells along the longer side of the picture; the shorter side keeps the aspect. 0 picks
    /// it from the shape: 40 for a square, more for a narrow one so it keeps about as many
    /// cells, up to 48.
    int longestSide = 0;
    /// Fraction of a cell the icon must cover for the cell to be opaque.
    float coverageThreshold = 0.5f;
    /// A less covered cell is still filled when it joins two otherwise separate pieces.
    double bridgeCoverage = 0.15;
    /// Source pixels with alpha below this are left out of the crop box, so a faint shadow
    /// does not leave a clear margin.
    int cropAlpha = 128;
    /// Colours taken from the icon; snapping keeps every one of them distinct.
    int maxColours = 10;
    /// Icon colours closer than this (delta E) are one palette colour.
    double mergeDistance = 10.0;
    /// A colour needs this share of the icon's solid pixels, inside its own areas, to get its
    /// own entry.
    double minShare = 0.0015;
    /// Vote weight of the outline colour when a cell straddles it and a fill; keeps thin
    /// outlines from breaking up at this size.
    double outlineWeight = 1.6;
    /// Every colour must number at least this many cells, so each one is worth a button.
    int minCellsPerColour = 3;
};

/// Cells of a picture under construction: a palette index per cell, -1 for transparent.
struct CellPicture {
    int width = 0;
    int height = 0;
    std::vector<int> cells;
    std::vector<Rgba> palette;
};

/// Bounding box of pixels with alpha >= minAlpha, as x, y, width, height; all zero when none.
std::array<int, 4> contentBox(const Image& icon, int minAlpha);

/// The icon's flat colours, outline colour first, near colours merged, at most maxColours.
std::vector<Rgba> pickPalette(const Image& icon, const MakerOptions& options);

/// Box-filters the cropped icon down to cells and gives each covered cell the palette colour
/// that covers most of it. The first palette colour is taken to be the outline.
CellPicture downscale(const Image& icon, const std::vector<Rgba>& palette,
                      const MakerOptions& options);

/// Folds colours used by fewer than minCells cells into their nearest remaining colour, drops
/// unused palette entries and orders the rest most used first.
void mergeRareColours(CellPicture& picture, int minCells);

/// Moves every colour to the lattice point nearest by eye, keeping all keys distinct: where two
/// would land on one point, the one listed later takes the nearest free point around it.
/// Colours come most used first; the first never becomes pure white, which counts as painted
/// from the start.
std::vector<Rgba> snapPalette(const std::vector<Rgba>& colours);

/// Keeps every two colours of the picture at least MinColourDistance apart: the less used of a
/// pair too near moves to the free lattice point nearest its old colour that is far enough from
/// all the others (never pure white when it is the most used), or, when no point within
/// 2 x MinColourDistance of it is, folds into its nearest colour. `picture.palette` must already
/// be on the lattice with distinct keys, most used first.
void separateNearColours(CellPicture& picture);

/// The whole pipeline. Returns an empty image when the icon has nothing to colour.
Image makePixelArt(const Image& icon, const MakerOptions& options = {});

/// What would make the picture unfair or ambiguous to colour; empty when it is fine.
std::vector<std::string> checkPixelArt(const Image& picture);

struct LockedItem {
    int category = 0;
    int item = 0;
};
/// The dress-up items that start locked: one picture each.
const std::vector<LockedItem>& lockedItems();
/// Icon folder name of a dress-up category ("Dresses" for 0), empty when out of range.
std::string kindFolder(int category);

}  // namespace glim::pixelart
