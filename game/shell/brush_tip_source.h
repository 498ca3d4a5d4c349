// BrushTipSource: where a dragged brush's tip is, for painters that live below the controller
// that drags it.
#pragma once

#include "engine/core/math.h"

namespace glim {

class BrushTipSource {
  public:
    virtual ~BrushTipSource() = default;
    /// Screen point of the dragged brush's tip (pixels; z is depth).
    virtual Vec3 brushTip() const = 0;
};

}  // namespace glim
