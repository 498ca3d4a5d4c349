// The scene camera most tests look through: tagged "MainCamera", ten units back, looking along +z.
#pragma once

#include "engine/core/game_object.h"
#include "engine/gfx/camera.h"

namespace glim::test {

inline Camera& addMainCamera(Vec3 position = {0, 0, -10}, const char* name = "Main Camera") {
    auto& g = GameObject::create(name);
    g.setTag("MainCamera");
    g.transform().setPosition(position);
    return g.addComponent<Camera>();
}

}  // namespace glim::test
