// Walking the loaded scenes into the JSON state dump.
#include "app/state_dump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/store/data_folder.h"
#include "engine/store/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace glim::app {

namespace {

double tidy(double v) {
    double r = std::round(v * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;  // no "-0"
}

nlohmann::json vec(Vec3 v) {
    return {tidy(v.x), tidy(v.y), tidy(v.z)};
}
nlohmann::json colour(Color c) {
    return {tidy(c.r), tidy(c.g), tidy(c.b), tidy(c.a)};
}

/// Registered name, else the C++ name without the namespace (engine parts such as Tween are not
/// scene-file types but still show up).
std::string componentName(const Component& c) {
    if (!c.typeName().empty()) return c.typeName();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(
        abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && d ? d.get() : typeid(c).name();
    if (auto p = name.rfind("::"); p != std::string::npos) name = name.substr(p + 2);
    return name;
}

nlohmann::json objectEntry(const Scene& scene, const GameObject& g) {
    nlohmann::json o;
    o["scene"] = scene.name();
    o["path"] = g.path();
    o["name"] = g.name();
    o["tag"] = g.tag();
    o["layer"] = g.layer();
    o["active"] = g.activeInHierarchy();
    o["activeSelf"] = g.activeSelf();
    const Transform& t = g.transform();
    o["position"] = vec(t.position());
    o["scale"] = vec(t.lossyScale());
    o["rotation"] = vec(t.eulerAngles());

    nlohmann::json components = nlohmann::json::array();
    for (auto& c : g.components()) {
        if (c.get() == &g.transform() || c->isDestroying()) continue;
        components.push_back(componentName(*c));
    }
    o["components"] = std::move(components);

    if (auto* sr = g.getComponent<SpriteRenderer>()) {
        o["sprite"] = sr->sprite ? nlohmann::json(sr->sprite->name()) : nlohmann::json();
        o["color"] = colour(sr->color);
    }
    if (auto* img = g.getComponent<Image>()) {
        if (!o.contains("sprite"))
            o["sprite"] = img->sprite ? nlohmann::json(img->sprite->name()) : nlohmann::json();
        if (!o.contains("color")) o["color"] = colour(img->color);
        if (img->fillMethod != FillMethod::None) o["fillAmount"] = tidy(img->fillAmount());
    }
    if (auto* txt = g.getComponent<Text>()) {
        o["text"] = txt->text;
        if (!o.contains("color")) o["color"] = colour(txt->color);
    }
    if (auto* rt = g.getComponent<RectTransform>(); rt && g.activeInHierarchy()) {
        Rect r = rt->screenRect();
        if (r.width > 0 || r.height > 0)
            o["screenRect"] = {tidy(r.x), tidy(r.y), tidy(r.width), tidy(r.height)};
    }
    return o;
}

}  // namespace

nlohmann::json stateDump(Runtime& runtime) {
    nlohmann::json d;
    d["frame"] = runtime.frameCount();
    d["time"] = tidy(runtime.time());
    Scene* active = runtime.scenes().activeScene();
    d["activeScene"] = active ? nlohmann::json(active->name()) : nlohmann::json();
    nlohmann::json scenes = nlohmann::json::array();
    nlohmann::json objects = nlohmann::json::array();
    for (Scene* s : runtime.scenes().loadedScenes()) {
        int count = 0;
        for (GameObject* root : s->rootObjects()) {
            root->visit(true, [&](const GameObject& g) {
                objects.push_back(objectEntry(*s, g));
                ++count;
                return true;
            });
        }
        scenes.push_back({{"name", s->name()}, {"active", s == active}, {"objects", count}});
    }
    d["scenes"] = std::move(scenes);
    d["objects"] = std::move(objects);
    return d;
}

bool writeStateDump(Runtime& runtime, const std::filesystem::path& file) {
    std::string text = stateDump(runtime).dump(2) + "\n";
    return writeFileAtomically(file, std::string_view(text));
}

void printSettings(std::ostream& out) {
    for (const auto& [key, value] : SettingsStore::current().entries())
        out << key << '=' << value << '\n';
    out.flush();
}

}  // namespace glim::app
