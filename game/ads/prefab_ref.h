// PrefabRef: a prefab named in a scene file by its resource path, to be instanced at run time.
#pragma once

#include <memory>
#include <string>

#include "engine/content/prefab.h"
#include "engine/meta/field_codec.h"

namespace glim {

class GameObject;

struct PrefabRef {
    /// Resource path ("Prefabs/AdsService"); empty for none.
    std::string path;
    /// The loaded prefab; nullptr when the path is empty, or the file is missing or broken.
    std::shared_ptr<Prefab> prefab;

    /// Loads the prefab now (a missing or broken one is logged by the loader).
    static PrefabRef load(std::string path);

    explicit operator bool() const { return prefab != nullptr; }
    /// A new instance under `parent` (nullptr: a root of the active scene); nullptr when there is
    /// no prefab.
    GameObject* instantiate(GameObject* parent = nullptr) const;
};

/// A prefab in a scene file is its resource path (null for none). A path that names no usable
/// prefab is logged and left empty, so the scene still loads.
template <>
struct FieldCodec<PrefabRef> {
    static const char* kind() { return "prefab (resource path)"; }
    static void read(const nlohmann::json& j, PrefabRef& out, FieldContext& ctx);
};

}  // namespace glim
