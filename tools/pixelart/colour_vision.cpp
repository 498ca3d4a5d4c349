// Colour-vision simulation and the CIEDE2000 difference.
#include "colour_vision.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace glim::pixelart {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation of Color
// Vision Deficiency" (IEEE TVCG 2009), severity 1.0. Each row sums to 1, so greys stay grey.
constexpr Matrix Deuteranopia = {{{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}}};
// Each row gives one output channel as a weighted sum of linear red, green and blue. The negative
// weights can push a result outside 0 to 1, and linearToSrgb clamps it.
constexpr Matrix Protanopia = {{{0.152286, 1.052583, -0.204868},
                                {0.114503, 0.786281, 0.099216},
                                {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix Tritanopia = {{{1.255528, -0.076749, -0.178779},
                                {-0.078411, 0.930809, 0.147602},
                                {0.004733, 0.691367, 0.303900}}};

// CIEDE2000 states its hue angles and constants in degrees while the maths library works in
// radians, so deltaE2000 converts at each trigonometric call.
double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}
double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

const char* visionName(Vision v) {
    switch (v) {
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Tritanopia:
            return "tritanopia";
        default:
            return "normal";
    }
}

// The matrices apply to linear light, so the channels are decoded, mixed and encoded again, and
// alpha passes through. Pure green under protanopia mixes to about (1.05, 0.79, -0.05), which
// clamps and encodes to (255, 229, 0).
Rgba simulate(Rgba c, Vision v) {
    const Matrix* m = v == Vision::Deuteranopia ? &Deuteranopia
                      : v == Vision::Protanopia ? &Protanopia
                      : v == Vision::Tritanopia ? &Tritanopia
                                                : nullptr;
    // Normal vision has no matrix and skips the round trip.
    if (!m) return c;
    const double in[3] = {srgbToLinear(c.r), srgbToLinear(c.g), srgbToLinear(c.b)};
    std::uint8_t out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = linearToSrgb((*m)[i][0] * in[0] + (*m)[i][1] * in[1] + (*m)[i][2] * in[2]);
    return {out[0], out[1], out[2], c.a};
}

double deltaE2000(const Lab& p, const Lab& q) {
    // Sharma, Wu and Dalal, "The CIEDE2000 Color-Difference Formula: Implementation Notes".
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cBar = (c1 + c2) / 2;
    const double c7 = std::pow(cBar, 7);
    // Stretches the a axis for dull colours: g is 0.5 at zero chroma and falls towards 0 as the
    // mean chroma passes well beyond 25.
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
    // Hue angle in [0, 360). A colour with no chroma has no hue and gets 0, which the mean hue
    // below relies on.
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);

    const double dL = q.l - p.l, dC = cp2 - cp1;
    // The hue difference goes the short way round the circle: from 350 to 10 is -340, which
    // becomes 20. With a grey on either side it stays 0.
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2));

    const double lBar = (p.l + q.l) / 2, cpBar = (cp1 + cp2) / 2;
    // The mean hue must also lie on the short arc: 340 and 10 are more than 180 apart and sum to
    // 350, so the mean is (350 + 360) / 2 = 355, not 175. If one colour is grey, its hue is 0 and
    // the plain sum is already the other's hue.
    double hBar = h1 + h2;
    if (cp1 * cp2 != 0) {
        if (std::fabs(h1 - h2) <= 180)
            hBar /= 2;
        else
            hBar = h1 + h2 < 360 ? (hBar + 360) / 2 : (hBar - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(hBar - 30)) + 0.24 * std::cos(radians(2 * hBar)) +
                     0.32 * std::cos(radians(3 * hBar + 6)) -
                     0.20 * std::cos(radians(4 * hBar - 63));
    // The rotation term matters only around hue 275, in the blues, where dTheta peaks at 30
    // degrees; rt then ties the chroma and hue differences together.
    const double dTheta = 30 * std::exp(-std::pow((hBar - 275) / 25, 2));
    const double cp7 = std::pow(cpBar, 7);
    const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    const double l50 = (lBar - 50) * (lBar - 50);
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * cpBar;
    const double sh = 1 + 0.015 * cpBar * t;
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    const double x = dL / sl, y = dC / sc, z = dH / sh;
    return std::sqrt(x * x + y * y + z * z + rt * y * z);
}

double colourDifference(Rgba a, Rgba b) {
    return deltaE2000(toLab(a), toLab(b));
}

std::vector<Rgba> gamePalette(const Image& picture) {
    std::vector<ColourKey> keys;
    for (int y = picture.height - 1; y >= 0; --y)
        for (int x = 0; x < picture.width; ++x) {
            const Rgba c = picture.at(x, y);
            if (c.a < 128) continue;
            const ColourKey k = colourKey(c);
            // The list is searched rather than kept in a set because a key's position is its
            // palette number.
            if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
        }
    std::vector<Rgba> out;
    for (const ColourKey& k : keys) out.push_back(latticeColour(k));
    return out;
}

VisionCheck checkVision(const std::vector<Rgba>& palette) {
    VisionCheck out;
    for (std::size_t v = 0; v < Visions.size(); ++v) {
        std::vector<Rgba> seen;
        for (Rgba c : palette) seen.push_back(simulate(c, Visions[v]));
        NearestPair& n = out.nearest[v];
        // A palette of fewer than two colours keeps these values, so its distance is infinite and
        // it never counts as look-alike.
        n = {-1, -1, std::numeric_limits<double>::infinity()};
        for (std::size_t i = 0; i < seen.size(); ++i)
            for (std::size_t j = i + 1; j < seen.size(); ++j)
                if (double d = colourDifference(seen[i], seen[j]); d < n.distance)
                    n = {static_cast<int>(i), static_cast<int>(j), d};
    }
    return out;
}

// Starts at index 1 to leave out normal vision. On a tie the earlier deficiency wins.
Vision VisionCheck::worstVision() const {
    std::size_t worst = 1;
    for (std::size_t v = 2; v < Visions.size(); ++v)
        if (nearest[v].distance < nearest[worst].distance) worst = v;
    return Visions[worst];
}

NearestPair VisionCheck::worst() const {
    // Uses the enum value as an index, so Visions must list its entries in the order of the enum.
    return nearest[static_cast<std::size_t>(worstVision())];
}

}  // namespace glim::pixelart
