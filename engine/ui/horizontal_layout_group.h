// HorizontalLayoutGroup: lines up an element's active children left to right (palette strips,
// item lists in a scroll view).
#pragma once

#include "engine/core/component.h"

namespace glim {

template <class T>
class TypeBuilder;

/// Each active child with a RectTransform keeps its size and is tied to the left edge, centred
/// vertically. Arranged at every layout pass, so children added in code line up by the next
/// frame; a child moved by code or a tween is put back.
class HorizontalLayoutGroup : public Behaviour {
  public:
    /// Canvas pixels between neighbours.
    float spacing = 0;
    /// Before the first child and, with fitWidth, after the last.
    float padding = 0;
    /// Also sets this element's width to hold its children.
    bool fitWidth = false;

    void arrange();

    static void describe(TypeBuilder<HorizontalLayoutGroup>& t);
};

}  // namespace glim
