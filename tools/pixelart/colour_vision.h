// How the colouring pictures look to players with a colour-vision deficiency: each palette seen
// through a simulation of deuteranopia, protanopia and tritanopia, and how near its two nearest
// colours come, so the pictures that most need the pattern aid can be named.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "pixel_art_maker.h"

namespace glim::pixelart {

enum class Vision { Normal, Deuteranopia, Protanopia, Tritanopia };
constexpr std::array<Vision, 4> Visions = {Vision::Normal, Vision::Deuteranopia, Vision::Protanopia,
                                           Vision::Tritanopia};
const char* visionName(Vision v);

/// The colour as seen with the deficiency: the simulation of Machado, Oliveira and Fernandes
/// (2009) at full severity, applied to linear RGB. Normal vision returns the colour.
Rgba simulate(Rgba c, Vision v);

/// CIEDE2000 colour difference (kL = kC = kH = 1).
double deltaE2000(const Lab& a, const Lab& b);
double colourDifference(Rgba a, Rgba b);

/// A picture's palette as the game numbers it: every opaque cell's colour key, in order of
/// first appearance from the bottom row up, each as the colour its palette button shows.
std::vector<Rgba> gamePalette(const Image& picture);

/// The nearest two colours of a palette under each way of seeing (CIEDE2000).
struct VisionCheck {
    std::array<NearestPair, Visions.size()> nearest{};
    /// The nearest pair under any of the three deficiencies.
    NearestPair worst() const;
    Vision worstVision() const;
};
VisionCheck checkVision(const std::vector<Rgba>& palette);

/// Colours nearer than this (CIEDE2000) look like one colour at a glance in a small swatch.
constexpr double LookAlike = 10.0;

}  // namespace glim::pixelart
