// Helpers of the make-up controller's files.
#include "game/makeup/make_up_parts.h"

#include "engine/core/log.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/makeup/brush_movement.h"

namespace glim::make_up_parts {

GameObject* findTagged(const char* tag) {
    GameObject* g = GameObject::findWithTag(tag);
    if (!g) log::warning("MakeUp: no active object is tagged \"{}\"", tag);
    return g;
}

// Read from the settings at each call, so a change counts from the next sound on. Any value but 0
// means on.
bool soundOn() {
    return SettingsStore::current().getInt("Sound") != 0;
}

// Goes through direct children alone: a button nested deeper keeps its state, and children without
// a button are passed over.
void setButtonsInteractable(GameObject* group, bool interactable) {
    if (!group) return;
    for (int i = 0; i < group->childCount(); ++i)
        if (auto* b = group->child(i)->getComponent<Button>()) b->setInteractable(interactable);
}

void setBrushMovement(GameObject* g, bool on) {
    if (!g) return;
    if (auto* m = g->getComponent<BrushMovement>()) m->setEnabled(on);
}

// Keeps plain pointers to the object's components, so a Picture must not outlive that object. An
// image takes precedence over a sprite renderer on the same object; with neither, the setters do
// nothing and sprite() gives null.
Picture::Picture(GameObject* g) {
    if (!g) return;
    image_ = g->getComponent<Image>();
    if (!image_) sprite_ = g->getComponent<SpriteRenderer>();
}

std::shared_ptr<Sprite> Picture::sprite() const {
    if (image_) return image_->sprite;
    return sprite_ ? sprite_->sprite : nullptr;
}

void Picture::setSprite(std::shared_ptr<Sprite> s) const {
    if (image_)
        image_->sprite = std::move(s);
    else if (sprite_)
        sprite_->sprite = std::move(s);
}

void Picture::setEnabled(bool on) const {
    if (image_)
        image_->setEnabled(on);
    else if (sprite_)
        sprite_->setEnabled(on);
}

}  // namespace glim::make_up_parts
