// A UI element placed by rectangle: its bottom-left corner and size in its parent's space,
// measured from the parent's bottom-left corner.
#pragma once

#include "engine/core/game_object.h"
#include "engine/gfx/rect.h"
#include "engine/ui/rect_transform.h"

namespace glim::test {

inline GameObject& placedElement(const char* name, GameObject* parent, Rect r) {
    auto& g = GameObject::create(name, parent);
    auto& rt = g.addComponent<RectTransform>();
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({0, 0});
    rt.setPivot({0, 0});
    rt.setSizeDelta(r.size());
    rt.setAnchoredPosition(r.min());
    return g;
}

}  // namespace glim::test
