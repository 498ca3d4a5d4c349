// Small helpers the dress-up's files share: list entries, clothing layers' alpha and sprites.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/gfx/sprite_renderer.h"

namespace glim::dressup_parts {

inline GameObject* entry(const std::vector<Ref<GameObject>>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

inline GameObject* childOf(GameObject* g, int i) {
    return g ? g->child(i) : nullptr;
}

inline SpriteRenderer* layer(GameObject* g) {
    return g ? g->getComponent<SpriteRenderer>() : nullptr;
}

/// Clothing layers are always white with a varying alpha.
inline void setAlpha(GameObject* g, float a) {
    if (SpriteRenderer* r = layer(g)) r->color = Color(1, 1, 1, a);
}

/// 0 for a missing layer.
inline float alphaOf(GameObject* g) {
    SpriteRenderer* r = layer(g);
    return r ? r->color.a : 0;
}

inline void copySprite(GameObject* from, GameObject* to) {
    SpriteRenderer* f = layer(from);
    SpriteRenderer* t = layer(to);
    if (f && t) t->sprite = f->sprite;
}

}  // namespace glim::dressup_parts
