// TemplateCopy: copies of template objects made of UI parts (number labels, palette buttons).
#pragma once

#include <vector>

#include "engine/core/game_object.h"

namespace glim {

class Text;

/// Reads a template's shape once (its tree and the UI parts on each object: RectTransform, Text,
/// Image, Button), then makes any number of copies of it. A copy has the template's names, tags,
/// layers, transforms and part values as they are when it is made; references between parts
/// inside the template (a button's target graphic, click bindings) point into the copy. The
/// rectangles are the template's as it was read. Parts of
/// other kinds are left out with a warning. A copy's behaviours wake once it is complete, or at
/// the end of the surrounding Batch.
class TemplateCopy {
  public:
    explicit TemplateCopy(const GameObject& original);

    /// A copy as the last child of `parent` (nullptr: a root of the active scene), active like
    /// the template, or active when `activate`.
    GameObject& make(GameObject* parent, bool activate = false) const;
    /// The copy's own Text (the root object's), found without a search; nullptr when the
    /// template's root has none.
    Text* rootText(const GameObject& copy) const;
    /// setLocalPosition for a copy, without searching it for its RectTransform.
    void place(GameObject& copy, Vec3 localPosition) const;

    static GameObject& copy(const GameObject& original, GameObject* parent) {
        return TemplateCopy(original).make(parent);
    }

    /// Holds back waking (awake, onEnable) of everything made while it lives, so that thousands
    /// of copies are set up before any of them runs.
    class Batch {
      public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    /// Sets the local position of an object, UI element or not, so that it stays where it is put
    /// (a UI element's first layout would otherwise place it from its anchored position).
    static void setLocalPosition(GameObject& object, Vec3 position);

  private:
    enum class Kind { RectTransform, Text, Image, Button };
    struct Part {
        Kind kind;
        const Component* source;
        // A RectTransform's geometry, read once (reading it lays the template out).
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    };
    struct Node {
        const GameObject* source;
        int parent;  ///< index of the parent node; -1 for the root
        std::vector<Part> parts;
    };
    void read(const GameObject& object, int parent);
    int rootSlot(Kind kind) const;
    std::vector<Node> nodes_;
    int rootTextSlot_ = -1;
    int rootRectSlot_ = -1;
    // Reused by every make: copies are made by thousands.
    mutable std::vector<std::pair<const GameObject*, GameObject*>> made_;
    mutable std::vector<class Button*> buttons_;
};

}  // namespace glim
