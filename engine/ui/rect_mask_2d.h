// RectMask2D: clips the drawing and the hit testing of an element's descendants to its rectangle.
#pragma once

#include "engine/core/component.h"

namespace glim {

template <class T>
class TypeBuilder;

/// Put on a scroll view's viewport so that scrolled-away items neither show nor take presses.
class RectMask2D : public Behaviour {
  public:
    static void describe(TypeBuilder<RectMask2D>& t);
};

}  // namespace glim
