// Small helpers the make-up controller's files share: list entries, tagged objects, the sound
// switch, and the picture of an object that may be a UI image or a sprite.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace glim {

class Image;
class Sprite;
class SpriteRenderer;

namespace make_up_parts {

inline GameObject* entry(const std::vector<Ref<GameObject>>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

inline GameObject* childOf(GameObject* g, int i) {
    return g ? g->child(i) : nullptr;
}

/// The active object with that tag; nullptr with a warning when there is none.
GameObject* findTagged(const char* tag);

/// The "Sound" setting is on.
bool soundOn();

/// Lets the buttons among the group's children be pressed, or not.
void setButtonsInteractable(GameObject* group, bool interactable);

/// Switches the object's drag component on or off.
void setBrushMovement(GameObject* g, bool on);

/// The picture an object shows: its UI image, or else its sprite renderer.
struct Picture {
    explicit Picture(GameObject* g);
    explicit operator bool() const { return image_ || sprite_; }
    std::shared_ptr<Sprite> sprite() const;
    void setSprite(std::shared_ptr<Sprite> s) const;
    void setEnabled(bool on) const;

  private:
    Image* image_ = nullptr;
    SpriteRenderer* sprite_ = nullptr;
};

}  // namespace make_up_parts
}  // namespace glim
