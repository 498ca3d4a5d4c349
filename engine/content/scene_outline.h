// The checked contents of a scene or prefab file: objects, components and field values by id.
// Private to engine/content: the reader fills it in, the builder turns it into objects.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/scene_file.h"
#include "engine/core/math.h"

namespace glim {

struct FieldInfo;
class TypeInfo;

struct FieldValue {
    const FieldInfo* field = nullptr;
    nlohmann::json value;
    std::string where;  ///< "file: object 'A' (id a): component 'T': field 'f'", for messages
};

struct ComponentSpec {
    const TypeInfo* type = nullptr;
    std::string id;
    std::optional<bool> enabled;
    std::vector<FieldValue> fields;
};

/// New values for a component inside a prefab instance; values are read in the instancing file.
struct OverrideSpec {
    std::string path;                  ///< child path under the instance root; "" for the root
    const TypeInfo* lookup = nullptr;  ///< the first component that is one of these...
    const TypeInfo* type = nullptr;    ///< ...which, in the prefab, is of this type
    std::optional<bool> enabled;
    std::vector<FieldValue> fields;
    std::string where;
};

struct ObjectSpec {
    std::string id;
    std::string label;  ///< "object 'Canvas/Play' (id play)"
    std::optional<std::string> name, tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position, rotation, scale;
    std::vector<ComponentSpec> components;
    std::vector<ObjectSpec> children;
    /// Set on a prefab instance: the prefab's tree comes first, then this node's own values,
    /// components and children.
    std::shared_ptr<const SceneFile> prefab;
    std::vector<OverrideSpec> overrides;
};

/// What an id of the file names: an object or a component.
struct SpecTarget {
    const ObjectSpec* object = nullptr;
    const ComponentSpec* component = nullptr;
};

struct SceneFile::Data {
    std::string name;
    std::vector<ObjectSpec> roots;
    std::map<std::string, SpecTarget, std::less<>> ids;
};

namespace spec {

/// The single root of a prefab file.
inline const ObjectSpec& prefabRoot(const SceneFile& f) {
    return f.data().roots.front();
}

std::string effectiveName(const ObjectSpec& s);
/// Children as the built object will have them: the prefab's, then the instance's own.
std::vector<const ObjectSpec*> children(const ObjectSpec& s);
std::vector<const ComponentSpec*> components(const ObjectSpec& s);
/// A descendant by relative path of names, the way GameObject::findChild finds it.
const ObjectSpec* findChild(const ObjectSpec& s, std::string_view path);
/// "id" or "id/child/path" in a file's own ids.
SpecTarget lookup(const SceneFile::Data& file, std::string_view id);

}  // namespace spec
}  // namespace glim
