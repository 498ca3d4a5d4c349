// PrefabRef: loading by path and reading one from a scene file.
#include "game/ads/prefab_ref.h"

#include "engine/core/game_object.h"

namespace glim {

// Turns a resource path into a loaded prefab at once, so a field read from a scene can be
// instanced later without another load.
PrefabRef PrefabRef::load(std::string path) {
    PrefabRef ref;
    ref.prefab = path.empty() ? nullptr : Prefab::load(path);
    // Moved only now, because the load above still reads the path.
    ref.path = std::move(path);
    return ref;
}

GameObject* PrefabRef::instantiate(GameObject* parent) const {
    return prefab ? prefab->instantiate(parent) : nullptr;
}

void FieldCodec<PrefabRef>::read(const nlohmann::json& j, PrefabRef& out, FieldContext& ctx) {
    if (j.is_null()) {
        out = {};
        return;
    }
    // Unlike null, a wrong type leaves `out` unchanged.
    if (!j.is_string()) {
        ctx.error("expected a prefab resource path");
        return;
    }
    out = PrefabRef::load(j.get<std::string>());
}

}  // namespace glim
