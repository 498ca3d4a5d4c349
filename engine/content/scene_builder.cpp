// Building a checked scene or prefab file into objects: create everything, set fields, then
// resolve references once every object exists.
#include <deque>
#include <unordered_map>

#include "engine/content/scene_file.h"
#include "engine/content/scene_outline.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/meta/type_registry.h"

namespace glim {
namespace {

/// One file's objects as built: the scene's, or one prefab instance's (its own ids).
struct Frame {
    // Ids are looked up in this file's table only, so the same id used in two files cannot clash.
    const SceneFile::Data* file;
    // Keyed by the address of the spec, so the specs must stay in place until the last fixup has
    // run.
    std::unordered_map<const ObjectSpec*, GameObject*> objects;
    std::unordered_map<const ComponentSpec*, Component*> components;
};

// Takes the first match in component order; a derived type counts as a match, and a null type
// matches nothing.
Component* firstOfType(const GameObject& g, const TypeInfo* type) {
    if (!type) return nullptr;
    for (auto& c : g.components())
        if (const TypeInfo* t = c->type(); t && t->isA(*type)) return c.get();
    return nullptr;
}

class Builder;

// Answers a codec's lookups from one frame. It holds references only, so the builder, the frame
// and the spec's where string must outlive it.
class BuildContext final : public FieldContext {
  public:
    BuildContext(Builder& builder, Frame& frame, const std::string& where)
        : builder_(builder), frame_(frame), where_(where) {}

    // Only the part before the first slash is an id. "menu/Panel/Title" finds the object built for
    // "menu", then walks the built tree to "Panel/Title", which also reaches children that a
    // prefab made in another frame.
    GameObject* objectById(std::string_view id) override {
        auto slash = id.find('/');
        SpecTarget t = spec::lookup(*frame_.file, id.substr(0, slash));
        if (!t.object) return nullptr;
        auto it = frame_.objects.find(t.object);
        GameObject* g = it == frame_.objects.end() ? nullptr : it->second;
        if (g && slash != std::string_view::npos) g = g->findChild(id.substr(slash + 1));
        return g;
    }
    // A component's own id wins. Otherwise the id is taken as an object or a path to one, and its
    // first component of the wanted type is the answer.
    Component* componentById(std::string_view id, const TypeInfo* type) override {
        SpecTarget t = spec::lookup(*frame_.file, id);
        if (t.component) {
            auto it = frame_.components.find(t.component);
            return it == frame_.components.end() ? nullptr : it->second;
        }
        GameObject* g = objectById(id);
        return g ? firstOfType(*g, type) : nullptr;
    }
    void defer(std::function<void()> fixup) override;
    void error(std::string message) override;

  private:
    Builder& builder_;
    Frame& frame_;
    const std::string& where_;
};

class Builder {
  public:
    bool ok = true;
    std::vector<std::function<void()>> fixups;

    GameObject* object(const ObjectSpec& s, GameObject* parent, Frame& frame) {
        GameObject* g = nullptr;
        // Each instance gets its own frame, because two instances of one prefab share the same
        // specs but need different objects behind them.
        if (s.prefab) {
            Frame& inner = frames_.emplace_back(Frame{&s.prefab->data(), {}, {}});
            g = object(spec::prefabRoot(*s.prefab), parent, inner);
        } else {
            g = &GameObject::create(s.name.value_or("GameObject"), parent);
        }
        frame.objects[&s] = g;
        // For an instance the prefab's settings are already applied here, so only what this spec
        // sets replaces them.
        if (s.name) g->setName(*s.name);
        if (s.tag) g->setTag(*s.tag);
        if (s.layer) g->setLayer(*s.layer);
        if (s.position) g->transform().setLocalPosition(*s.position);
        if (s.rotation) g->transform().setLocalEulerAngles(*s.rotation);
        if (s.scale) g->transform().setLocalScale(*s.scale);
        for (auto& c : s.components) {
            Component* comp = g->addComponent(*c.type);
            if (!comp) {
                ok = false;
                continue;
            }
            frame.components[&c] = comp;
            setEnabled(comp, c.enabled);
            // Only queues the value; readFields does the reading, when references can find their
            // objects.
            for (auto& f : c.fields) write(comp, f, frame);
        }
        for (auto& ch : s.children) object(ch, g, frame);
        // Runs after the instance's own components and children exist, since an override may
        // address them too. An empty path means the instance itself.
        for (auto& o : s.overrides) {
            GameObject* target = o.path.empty() ? g : g->findChild(o.path);
            Component* comp = target ? firstOfType(*target, o.lookup) : nullptr;
            if (!comp) {
                log::error("{}: its target was not built", o.where);
                ok = false;
                continue;
            }
            setEnabled(comp, o.enabled);
            // Override values are written in the instancing file, so they use its ids.
            for (auto& f : o.fields) write(comp, f, frame);
        }
        if (s.active) g->setActive(*s.active);
        return g;
    }

    /// Reads every value; a later write of a field (an override) replaces the earlier one, so a
    /// reference the prefab set cannot come back after the override cleared it.
    void readFields() {
        // All queued values are read before the first fixup runs.
        for (auto& [comp, list] : writes_)
            for (auto& w : list) {
                // Kept in contexts_ after the read, because a deferred fixup may still use its
                // context.
                auto& ctx = *contexts_.emplace_back(
                    std::make_unique<BuildContext>(*this, *w.frame, w.value->where));
                try {
                    w.value->field->read(*comp, w.value->value, ctx);
                } catch (const std::exception& e) {
                    ctx.error(e.what());
                }
            }
        for (std::size_t i = 0; i < fixups.size(); ++i) {
            // Copied out because a running fixup may defer another, and growing the vector would
            // move the function being run.
            auto fixup = fixups[i];
            try {
                fixup();
            } catch (const std::exception& e) {
                log::error("{}", e.what());
                ok = false;
            }
        }
    }

    Frame& top(const SceneFile::Data& file) { return frames_.emplace_back(Frame{&file, {}, {}}); }

  private:
    struct Write {
        const FieldValue* value;
        Frame* frame;
    };

    static void setEnabled(Component* c, std::optional<bool> on) {
        // An unset switch leaves the component as its type or the prefab had it.
        if (!on) return;
        if (auto* b = dynamic_cast<Behaviour*>(c)) b->setEnabled(*on);
    }

    // Keeps one entry per component and field. If a prefab sets a field to 2 and an override to 5,
    // only the 5 is read, with the ids of the override's file.
    void write(Component* comp, const FieldValue& value, Frame& frame) {
        auto [it, fresh] = writeIndex_.try_emplace(comp, writes_.size());
        if (fresh) writes_.emplace_back(comp, std::vector<Write>{});
        auto& list = writes_[it->second].second;
        for (auto& w : list)
            if (w.value->field == value.field) {
                w = {&value, &frame};
                return;
            }
        list.push_back({&value, &frame});
    }

    std::deque<Frame> frames_;  // stable: contexts point at them
    // Keeps components in the order of their first write; writeIndex_ only finds the slot.
    std::vector<std::pair<Component*, std::vector<Write>>> writes_;
    std::unordered_map<Component*, std::size_t> writeIndex_;
    std::vector<std::unique_ptr<BuildContext>> contexts_;
};

void BuildContext::defer(std::function<void()> fixup) {
    builder_.fixups.push_back(std::move(fixup));
}

void BuildContext::error(std::string message) {
    log::error("{}: {}", where_, message);
    builder_.ok = false;
}

}  // namespace

SceneFile::Built SceneFile::build(GameObject* parent) const {
    Builder builder;
    Frame& frame = builder.top(*data_);
    Built built;
    // Every root is built before any field is read, so a reference may point to a later root.
    for (auto& r : data_->roots) built.roots.push_back(builder.object(r, parent, frame));
    builder.readFields();
    built.ok = builder.ok;
    return built;
}

}  // namespace glim
