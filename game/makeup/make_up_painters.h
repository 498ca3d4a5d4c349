// What the make-up controller hands the three brush painters: the picture a brush reveals and
// whether it is painting.
#pragma once

#include <memory>

namespace glim {

class Texture2D;

namespace make_up_painters {

enum class Brush { EyeShade, Lashes, Blush };

/// The brush a drag angle belongs to: 0 eye shade, 85 lashes, any other blush.
inline Brush brushForDragAngle(float angle) {
    if (angle == 0) return Brush::EyeShade;
    if (angle == 85) return Brush::Lashes;
    return Brush::Blush;
}

/// Makes `picture` the main texture of the painter's reference surface. A missing painter or
/// surface is a warning and nothing changes.
void setReference(Brush brush, std::shared_ptr<Texture2D> picture);
/// Turns the painter's isusingbrush on or off.
void setPainting(Brush brush, bool on);

}  // namespace make_up_painters
}  // namespace glim
