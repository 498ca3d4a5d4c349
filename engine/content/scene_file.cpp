// Reading scene and prefab files: JSON to checked object specs, with every error named.
//
// [SECTION] spec helpers
// [SECTION] checking values
// [SECTION] reading objects
// [SECTION] SceneFile
#include "engine/content/scene_file.h"

#include <fstream>
#include <iterator>

#include "engine/content/prefab.h"
#include "engine/content/resources.h"
#include "engine/content/scene_json.h"
#include "engine/content/scene_outline.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/meta/field_codec.h"
#include "engine/meta/type_registry.h"

namespace glim {

using json = nlohmann::json;

// [SECTION] spec helpers --------------------------------------------------------------------

namespace spec {

// An instance without a name takes its prefab's, through nested prefabs if need be. The last
// resort is the same default name that the builder gives a new object.
std::string effectiveName(const ObjectSpec& s) {
    if (s.name) return *s.name;
    if (s.prefab) return effectiveName(prefabRoot(*s.prefab));
    return "GameObject";
}

// The prefab's children come first, then the spec's own, which is also the order the builder
// creates them in. The pointers lead into the specs, so they hold only while those stay in place.
std::vector<const ObjectSpec*> children(const ObjectSpec& s) {
    std::vector<const ObjectSpec*> out;
    if (s.prefab) out = children(prefabRoot(*s.prefab));
    for (auto& c : s.children) out.push_back(&c);
    return out;
}

// Same order as children: what the prefab brings, then what the instance adds. A search by type
// therefore meets the prefab's component first.
std::vector<const ComponentSpec*> components(const ObjectSpec& s) {
    std::vector<const ComponentSpec*> out;
    if (s.prefab) out = components(prefabRoot(*s.prefab));
    for (auto& c : s.components) out.push_back(&c);
    return out;
}

// Siblings may share a name, so a failed branch does not end the search. For "Panel/Title" with
// two children called "Panel", the second is tried when the first has no "Title".
const ObjectSpec* findChild(const ObjectSpec& s, std::string_view path) {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const ObjectSpec* c : children(s)) {
        if (effectiveName(*c) != head) continue;
        if (slash == std::string_view::npos) return c;
        if (const ObjectSpec* g = findChild(*c, path.substr(slash + 1))) return g;
    }
    return nullptr;
}

// A plain id gives the object or component it names. With a slash, as in "menu/Panel", the first
// part must be an object's id and the rest is a path of names below it, so the result can only be
// an object or nothing.
SpecTarget lookup(const SceneFile::Data& file, std::string_view id) {
    auto slash = id.find('/');
    auto it = file.ids.find(id.substr(0, slash));
    if (it == file.ids.end()) return {};
    if (slash == std::string_view::npos) return it->second;
    if (!it->second.object) return {};
    return {findChild(*it->second.object, id.substr(slash + 1)), nullptr};
}

}  // namespace spec

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The phrases are worded to follow "found" or "but" in a message. Integers and fractions are both
// just a number to the author.
const char* kindOf(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::string:
            return "a string";
        case json::value_t::boolean:
            return "true or false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        default:
            return "a value";
    }
}

// Lists the type's own fields first, then those of each base in turn, so inherited fields show up
// as well.
std::string fieldHint(const TypeInfo& type) {
    std::vector<std::string> names;
    for (const TypeInfo* t = &type; t; t = t->base())
        for (auto& f : t->fields()) names.push_back(f.name);
    return names.empty() ? " (it has no fields)" : " (its fields: " + joined(names) + ")";
}

// A slash is barred because lookup splits a reference at the first one; an id that held it could
// never be found.
bool validId(const json& j) {
    return j.is_string() && !j.get<std::string>().empty() &&
           j.get<std::string>().find('/') == std::string::npos;
}

// Looks through the prefab's components too, so a reference to an instance can be met by a
// component that this file never mentions.
bool hasComponent(const ObjectSpec& s, const TypeInfo& type) {
    for (const ComponentSpec* c : spec::components(s))
        if (c->type->isA(type)) return true;
    return false;
}

// [SECTION] checking values -----------------------------------------------------------------

/// Field codecs read each value into a throwaway component. The objects do not exist yet, so
/// lookups are answered from the file's ids and always return nullptr; the codec's "not found"
/// that follows is kept only when the id really names nothing suitable.
class CheckContext final : public FieldContext {
  public:
    CheckContext(const SceneFile::Data& file, std::string where, std::vector<std::string>& errors,
                 std::vector<std::function<void()>>& fixups)
        : file_(file), where_(std::move(where)), errors_(errors), fixups_(fixups) {}

    // Must run before each read and each fixup. A found flag left over from an earlier lookup
    // would otherwise silence an unrelated error.
    void begin() {
        satisfied_ = false;
        componentLookup_ = false;
    }
    GameObject* objectById(std::string_view id) override {
        // A component lookup falls back to the object; the component answer stands.
        if (!componentLookup_) satisfied_ = spec::lookup(file_, id).object != nullptr;
        return nullptr;
    }
    // An id that names a component must match the type itself, while one that names an object
    // needs some component of that type on it. A null type accepts either.
    Component* componentById(std::string_view id, const TypeInfo* type) override {
        componentLookup_ = true;
        SpecTarget t = spec::lookup(file_, id);
        if (t.component)
            satisfied_ = !type || t.component->type->isA(*type);
        else if (t.object)
            satisfied_ = !type || hasComponent(*t.object, *type);
        else
            satisfied_ = false;
        return nullptr;
    }
    // The wrapper captures this context, so it has to stay alive until checkValues has run the
    // fixups. The flags are reset first because other lookups may have happened since the value
    // was read.
    void defer(std::function<void()> fixup) override {
        fixups_.push_back([this, fixup = std::move(fixup)] {
            begin();
            fixup();
        });
    }
    // When a codec looks up "player" it gets nullptr and complains. If the file does define a
    // suitable "player", the flag is set and the complaint is dropped. Errors without any lookup,
    // such as a wrong JSON kind, find the flag clear and are kept.
    void error(std::string message) override {
        if (!satisfied_) errors_.push_back(where_ + ": " + message);
    }

  private:
    const SceneFile::Data& file_;
    std::string where_;
    std::vector<std::string>& errors_;
    std::vector<std::function<void()>>& fixups_;
    bool satisfied_ = false;
    bool componentLookup_ = false;
};

// [SECTION] reading objects -----------------------------------------------------------------

class Reader {
  public:
    // Call readScene or readPrefab first, then index, then checkValues; each step relies on what
    // the one before it stored in the data.
    explicit Reader(SceneFile::Data& data) : d_(data) {}

    // Anything in here makes parse refuse the file, so a problem that should not block loading
    // must not be added.
    std::vector<std::string> errors;

    void readScene(const json& top) {
        if (!top.is_object()) {
            errors.push_back(d_.name + ": expected {\"objects\": [...]}, found " + kindOf(top));
            return;
        }
        // An unknown key is an error, but the objects are still read so that their mistakes are
        // reported as well.
        for (auto& [key, value] : top.items())
            if (key != "objects")
                fail(d_.name,
                     "unknown key '" + key + "' (a scene file holds {\"objects\": [...]})");
        // A scene without "objects" is accepted and simply has no roots.
        auto objects = top.find("objects");
        if (objects == top.end()) return;
        if (!objects->is_array()) {
            fail(d_.name, std::string("\"objects\" must be an array, found ") + kindOf(*objects));
            return;
        }
        // An entry that is not an object is reported and left out, and the following ones are
        // still read.
        for (std::size_t i = 0; i < objects->size(); ++i)
            if (auto o = readObject((*objects)[i], "",
                                    d_.name + ": \"objects\" entry " + std::to_string(i)))
                d_.roots.push_back(std::move(*o));
    }

    void readPrefab(const json& top) {
        if (auto o = readObject(top, "", d_.name + ": a prefab file holds one object; it"))
            d_.roots.push_back(std::move(*o));
    }

    /// Ids of objects and components share one space per file.
    void index() {
        // Maps each id to the label of its first user, for the duplicate message. Indexing has to
        // wait until all roots are read, because the id table stores pointers into vectors that
        // move their elements while they grow.
        std::map<std::string, std::string, std::less<>> owners;
        for (auto& r : d_.roots) indexObject(r, owners);
    }

    void checkValues() {
        // The first pass reads every value and collects the fixups that codecs defer; these run
        // only afterwards.
        for (auto& r : d_.roots) checkObject(r);
        // Index loop: a fixup may defer another.
        for (std::size_t i = 0; i < fixups_.size(); ++i) {
            // A copy, since a fixup that defers another may make the vector reallocate while it
            // runs.
            auto fixup = fixups_[i];
            try {
                fixup();
            } catch (const std::exception& e) {
                errors.push_back(d_.name + ": " + e.what());
            }
        }
    }

  private:
    void fail(const std::string& where, const std::string& message) {
        errors.push_back(where + ": " + message);
    }

    // Returns nothing only when the JSON is not an object. Any other mistake is recorded and the
    // spec is still returned, so the checks on its children and components go on.
    std::optional<ObjectSpec> readObject(const json& j, const std::string& parentPath,
                                         const std::string& whereIfBad) {
        if (!j.is_object()) {
            errors.push_back(whereIfBad + " is not an object but " + kindOf(j));
            return std::nullopt;
        }
        ObjectSpec s;
        // Name, id and prefab first, so that every later message names the object.
        std::vector<std::string> early;
        // Messages are held back in early because the label they need is not known yet: the name
        // may still come from the prefab.
        if (auto n = j.find("name"); n != j.end()) {
            if (n->is_string())
                s.name = n->get<std::string>();
            else
                early.push_back(std::string("\"name\" must be a string, found ") + kindOf(*n));
        }
        if (auto id = j.find("id"); id != j.end()) {
            if (validId(*id))
                s.id = id->get<std::string>();
            else
                early.push_back("\"id\" must be a non-empty string without '/'");
        }
        // The iterator is used again below to tell whether the object claims to be an instance at
        // all.
        auto prefab = j.find("prefab");
        if (prefab != j.end()) {
            if (!prefab->is_string())
                early.push_back("\"prefab\" must be a resource path such as \"Prefabs/Button\"");
            else
                loadPrefab(s, prefab->get<std::string>(), early);
        }
        // A child "Title" of "Menu" gets the path "Menu/Title", and a root is just its name.
        // Children receive this path as their parent's.
        const std::string path =
            (parentPath.empty() ? "" : parentPath + "/") + spec::effectiveName(s);
        s.label = "object '" + path + "'" + (s.id.empty() ? "" : " (id " + s.id + ")");
        const std::string where = d_.name + ": " + s.label;
        for (auto& e : early) fail(where, e);

        const json* overrides = nullptr;
        for (auto& [key, v] : j.items()) {
            // These were handled above; without the skip they would end up as unknown keys.
            if (key == "name" || key == "id" || key == "prefab") continue;
            if (key == "tag") {
                if (v.is_string())
                    s.tag = v.get<std::string>();
                else
                    fail(where, std::string("\"tag\" must be a string, found ") + kindOf(v));
            } else if (key == "layer") {
                // Compared as a wide integer before narrowing to int, so a huge number is refused
                // instead of wrapping into the range. 0 and 31 pass, while 32 and 3.0 fail.
                if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 31)
                    s.layer = v.get<int>();
                else
                    fail(where, "\"layer\" must be an integer from 0 to 31");
            } else if (key == "active") {
                if (v.is_boolean())
                    s.active = v.get<bool>();
                else
                    fail(where, "\"active\" must be true or false");
            } else if (key == "position") {
                s.position = readVec3(v, where + ": \"position\"", {0, 0, 0});
            } else if (key == "rotation") {
                s.rotation = readVec3(v, where + ": \"rotation\"", {0, 0, 0});
            } else if (key == "scale") {
                // Starts from ones, unlike position and rotation, so that anything the codec
                // leaves unwritten means no scaling.
                s.scale = readVec3(v, where + ": \"scale\"", {1, 1, 1});
            } else if (key == "components") {
                if (!v.is_array()) {
                    fail(where, "\"components\" must be an array");
                    // Gives up on this key only; the object's other keys are still read.
                    continue;
                }
                for (std::size_t i = 0; i < v.size(); ++i) readComponent(v[i], i, s, where);
            } else if (key == "children") {
                if (!v.is_array()) {
                    fail(where, "\"children\" must be an array");
                    continue;
                }
                for (std::size_t i = 0; i < v.size(); ++i)
                    if (auto c = readObject(v[i], path, where + ": child " + std::to_string(i)))
                        s.children.push_back(std::move(*c));
            } else if (key == "overrides") {
                // Tests for the key, not for a loaded prefab. When loading failed, that was
                // already reported, and the overrides are then skipped without a second message.
                if (prefab == j.end())
                    fail(where, "\"overrides\" only apply to a prefab instance");
                else if (!v.is_object())
                    fail(where, "\"overrides\" must be an object: {\"child/path/Type\": {...}}");
                else
                    overrides = &v;
            } else {
                fail(where, "unknown key '" + key +
                                "' (expected id, name, tag, layer, active, position, rotation, "
                                "scale, components, children, prefab, overrides)");
            }
        }
        // Overrides address the instance's tree, so they wait for its components and children.
        if (overrides && s.prefab)
            for (auto& [key, v] : overrides->items()) readOverride(key, v, s, where);
        return s;
    }

    // On any failure s.prefab stays empty and the object is read on as a plain one, so the rest of
    // it still gets checked.
    void loadPrefab(ObjectSpec& s, const std::string& path, std::vector<std::string>& early) {
        if (!Resources::isSafe(path)) {
            early.push_back("prefab path '" + path + "' must stay inside the content folder");
            return;
        }
        // Uses find rather than resolve, which would log the missing file itself; this message
        // also names the object that asked for it.
        if (!Resources::find(path, {"json"})) {
            early.push_back("prefab '" + path + "' not found");
            return;
        }
        if (auto p = Prefab::load(path))
            s.prefab = p->shared();
        else
            early.push_back("prefab '" + path + "' has errors (reported when it was read)");
    }

    // The codec reports through the shared error list, so failure shows as growth of that list.
    // The value then stays unset instead of holding a half-read vector.
    std::optional<Vec3> readVec3(const json& v, const std::string& where, Vec3 start) {
        std::size_t before = errors.size();
        CheckContext ctx(d_, where, errors, fixups_);
        ctx.begin();
        FieldCodec<Vec3>::read(v, start, ctx);
        if (errors.size() != before) return std::nullopt;
        return start;
    }

    // Finds out by creating one instance and casting it, then remembers the answer per type. Types
    // passed in must be creatable: readComponent turns abstract ones away first, and readOverride
    // passes the type of a component already in the spec.
    bool isBehaviour(const TypeInfo& type) {
        auto [it, fresh] = behaviourTypes_.try_emplace(&type, false);
        if (fresh) {
            auto probe = type.create();
            it->second = dynamic_cast<Behaviour*>(probe.get()) != nullptr;
        }
        return it->second;
    }

    /// "enabled" is a behaviour's switch; a plain component can only say true.
    void readEnabled(const json& v, const TypeInfo& type, std::optional<bool>& out,
                     const std::string& where) {
        // For a plain component, true is accepted but stores nothing, since there is no switch to
        // set.
        if (!v.is_boolean())
            fail(where, "\"enabled\" must be true or false");
        else if (!isBehaviour(type) && !v.get<bool>())
            fail(where, "'" + type.name() + "' is not a behaviour and cannot be disabled");
        else if (isBehaviour(type))
            out = v.get<bool>();
    }

    // Without a usable type the component is dropped, because its fields could not be matched to
    // anything. Later mistakes, such as an unknown field, are recorded and the component is kept.
    void readComponent(const json& j, std::size_t index, ObjectSpec& owner,
                       const std::string& where) {
        const std::string slot = "component " + std::to_string(index);
        if (!j.is_object()) {
            fail(where, slot + " is not an object but " + kindOf(j));
            return;
        }
        // Fetched before the loop because json iterates its keys in sorted order, where "enabled"
        // or a field may come ahead of "type".
        auto t = j.find("type");
        if (t == j.end() || !t->is_string()) {
            fail(where, slot + " has no \"type\" (a registered component type name)");
            return;
        }
        const std::string typeName = t->get<std::string>();
        const TypeInfo* type = TypeRegistry::find(typeName);
        if (!type) {
            fail(where, "unknown component type '" + typeName + "'" +
                            (typeName == "Transform"
                                 ? " (the object's \"position\", \"rotation\" and \"scale\" "
                                   "set its transform)"
                                 : ""));
            return;
        }
        // Later steps create a throwaway instance of the type, which an abstract one cannot
        // provide.
        if (type->isAbstract()) {
            fail(where, "component type '" + typeName + "' is abstract");
            return;
        }
        ComponentSpec c;
        c.type = type;
        const std::string cwhere = where + ": component '" + typeName + "'";
        for (auto& [key, v] : j.items()) {
            if (key == "type") continue;
            if (key == "id") {
                if (validId(v))
                    c.id = v.get<std::string>();
                else
                    fail(cwhere, "\"id\" must be a non-empty string without '/'");
            } else if (key == "enabled") {
                readEnabled(v, *type, c.enabled, cwhere);
            } else if (const FieldInfo* f = type->field(key)) {
                // The value is stored as it is and read in checkValues, because it may refer to an
                // id that appears later in the file.
                c.fields.push_back({f, v, cwhere + ": field '" + key + "'"});
            } else {
                fail(cwhere, "unknown field '" + key + "'" + fieldHint(*type));
            }
        }
        owner.components.push_back(std::move(c));
    }

    void readOverride(const std::string& key, const json& v, ObjectSpec& s,
                      const std::string& where) {
        const std::string owhere = where + ": override '" + key + "'";
        if (!v.is_object()) {
            fail(owhere, std::string("expected an object of field values, found ") + kindOf(v));
            return;
        }
        // Splits at the last slash: "Panel/Title/Label" gives the path "Panel/Title" and the type
        // "Label". A bare "Label" has an empty path and addresses the instance's root.
        auto slash = key.rfind('/');
        OverrideSpec o;
        o.path = slash == std::string::npos ? "" : key.substr(0, slash);
        const std::string typeName = slash == std::string::npos ? key : key.substr(slash + 1);
        o.lookup = TypeRegistry::find(typeName);
        if (!o.lookup) {
            fail(owhere, "unknown component type '" + typeName +
                             "' (an override is addressed as \"child/path/Type\")");
            return;
        }
        // Searches the specs, since nothing is built yet. Children from the prefab and those added
        // by the instance are both found.
        const ObjectSpec* target = o.path.empty() ? &s : spec::findChild(s, o.path);
        if (!target) {
            fail(owhere, "the instance has no child '" + o.path + "'");
            return;
        }
        // The name in the key may be a base type. The first component that fits supplies the
        // concrete type, whose fields are then allowed, while the builder repeats the search with
        // o.lookup. Both must pick in the same order, or values would go to another component than
        // the one checked.
        for (const ComponentSpec* c : spec::components(*target))
            if (c->type->isA(*o.lookup)) {
                o.type = c->type;
                break;
            }
        if (!o.type) {
            fail(owhere,
                 "'" + spec::effectiveName(*target) + "' has no component '" + typeName + "'");
            return;
        }
        o.where = owhere;
        for (auto& [field, fv] : v.items()) {
            if (field == "enabled") {
                readEnabled(fv, *o.type, o.enabled, owhere);
            } else if (const FieldInfo* f = o.type->field(field)) {
                o.fields.push_back({f, fv, owhere + ": field '" + field + "'"});
            } else {
                fail(owhere, "unknown field '" + field + "' of '" + o.type->name() + "'" +
                                 fieldHint(*o.type));
            }
        }
        // Reached only when the target exists; an override with bad fields is still added, but the
        // recorded errors keep the file from being used.
        s.overrides.push_back(std::move(o));
    }

    // Walks only what this file wrote, not the children a prefab brings, so a prefab's ids do not
    // enter this table.
    void indexObject(const ObjectSpec& s, std::map<std::string, std::string, std::less<>>& owners) {
        auto add = [&](const std::string& id, SpecTarget target, const std::string& label) {
            // The first user of an id keeps it. A duplicate is reported with the labels of both,
            // and references go on being checked against the first.
            auto [it, fresh] = d_.ids.emplace(id, target);
            if (fresh)
                owners.emplace(id, label);
            else
                fail(d_.name + ": " + label,
                     "duplicate id '" + id + "' (already used by " + owners[id] + ")");
        };
        if (!s.id.empty()) add(s.id, {&s, nullptr}, s.label);
        for (auto& c : s.components)
            if (!c.id.empty())
                add(c.id, {nullptr, &c}, s.label + ": component '" + c.type->name() + "'");
        for (auto& ch : s.children) indexObject(ch, owners);
    }

    // The context goes into contexts_ rather than on the stack, because a fixup deferred by the
    // codec keeps a pointer to it. A codec that throws costs one message and the next field is
    // still read.
    void checkValue(Component& target, const FieldValue& f) {
        auto& ctx =
            *contexts_.emplace_back(std::make_unique<CheckContext>(d_, f.where, errors, fixups_));
        ctx.begin();
        try {
            f.field->read(target, f.value, ctx);
        } catch (const std::exception& e) {
            errors.push_back(f.where + ": " + e.what());
        }
    }

    void checkObject(const ObjectSpec& s) {
        // The throwaway components live until the deferred reference checks have run.
        for (auto& c : s.components) {
            // One throwaway component per spec, shared by all its fields, so the codecs write into
            // a real object of the right type.
            auto& probe = scratch_.emplace_back(c.type->create());
            for (auto& f : c.fields) checkValue(*probe, f);
        }
        for (auto& o : s.overrides) {
            // Uses the concrete type found by readOverride. References in the values are looked up
            // in this file, just as the builder does for overrides.
            auto& probe = scratch_.emplace_back(o.type->create());
            for (auto& f : o.fields) checkValue(*probe, f);
        }
        for (auto& ch : s.children) checkObject(ch);
    }

    SceneFile::Data& d_;
    std::map<const TypeInfo*, bool> behaviourTypes_;
    // Held by pointer so that their addresses stay fixed while the vector grows.
    std::vector<std::unique_ptr<CheckContext>> contexts_;
    std::vector<std::unique_ptr<Component>> scratch_;
    // Declared after the contexts and components that the fixups point to, so it is destroyed
    // before them.
    std::vector<std::function<void()>> fixups_;
};

}  // namespace

// [SECTION] SceneFile -----------------------------------------------------------------------

SceneFile::SceneFile(std::unique_ptr<Data> data) : data_(std::move(data)) {}
// Defined here because the header only declares Data, and unique_ptr needs the full type to delete
// it.
SceneFile::~SceneFile() = default;

const std::string& SceneFile::name() const {
    return data_->name;
}

std::shared_ptr<const SceneFile> SceneFile::read(const std::filesystem::path& file, Kind kind) {
    // Binary mode hands the bytes to the parser unchanged on every platform.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log::error("{}: cannot be read", Resources::displayName(file));
        return nullptr;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse(text, Resources::displayName(file), kind);
}

std::shared_ptr<const SceneFile> SceneFile::parse(std::string_view text, std::string name,
                                                  Kind kind) {
    // Data lives on the heap from the start, so the pointers in its id table stay valid when
    // ownership moves into the SceneFile below.
    auto data = std::make_unique<Data>();
    data->name = std::move(name);
    json top;
    // Broken JSON ends here with a single message, as there is nothing for the later phases to
    // look at.
    if (std::string why; !scene_json::parse(text, top, why)) {
        log::error("{}: {}", data->name, why);
        return nullptr;
    }
    // Every phase runs even after errors, so that one pass shows the author all of them.
    Reader reader(*data);
    if (kind == Kind::Scene)
        reader.readScene(top);
    else
        reader.readPrefab(top);
    // Must come between reading and checking: the pointers it stores need finished specs, and
    // references can only be checked against a filled id table.
    reader.index();
    reader.checkValues();
    // One error is enough to refuse the whole file, so a caller gets either a fully checked scene
    // or nullptr.
    if (!reader.errors.empty()) {
        for (auto& e : reader.errors) log::error("{}", e);
        return nullptr;
    }
    return std::make_shared<SceneFile>(std::move(data));
}

}  // namespace glim
