// TemplateCopy: copies of template objects made of UI parts (number labels, palette buttons).
#pragma once

#include "engine/core/game_object.h"

namespace glim::TemplateCopy {

/// A copy of `original` as the last child of `parent` (nullptr: a root of the active scene): its
/// name, tag, layer, active flag, transform, its UI parts (RectTransform, Text, Image, Button)
/// and, the same way, its children. References between parts inside the template (a button's
/// target graphic, click bindings) point into the copy. Parts of other kinds are left out with a
/// warning. The copy's behaviours wake once everything is copied, or at the end of the
/// surrounding Batch.
GameObject& copy(const GameObject& original, GameObject* parent);

/// Holds back waking (awake, onEnable) of everything copied while it lives, so that thousands of
/// copies are set up before any of them runs.
class Batch {
  public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
};

/// Sets the local position of an object, UI element or not, so that it stays where it is put
/// (a UI element's first layout would otherwise place it from its anchored position).
void setLocalPosition(GameObject& object, Vec3 position);

}  // namespace glim::TemplateCopy
