// Walking the loaded scenes into the JSON state dump.
#include "app/state_dump.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/store/data_folder.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label_grid.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace glim::app {

namespace {

// Builds the JSON picture of the loaded scenes. stateDump walks the tree under each root object,
// adds an objectEntry per visited object and, for one with a LabelGrid, an entry per cell from
// addGridCells; both raise the same count, so a scene's total includes its cells. Time,
// coordinates and colours pass through this rounding to four decimals, which turns 1.23456 into
// 1.2346 and -0.00001 into a plain 0, so tiny differences do not show up in a dump.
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
    // __cxa_demangle returns a malloc'd buffer, hence free as the deleter. When it fails, the raw
    // typeid name is used instead.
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

    // Starting from array() makes an object with nothing to list show [] rather than null.
    nlohmann::json components = nlohmann::json::array();
    for (auto& c : g.components()) {
        // The object's own transform is left out, as its values are already in the entry.
        if (c.get() == &g.transform() || c->isDestroying()) continue;
        components.push_back(componentName(*c));
    }
    o["components"] = std::move(components);

    if (auto* sr = g.getComponent<SpriteRenderer>()) {
        // A renderer without a sprite writes null, while an object with neither renderer nor image
        // has no "sprite" key at all.
        o["sprite"] = sr->sprite ? nlohmann::json(sr->sprite->name()) : nlohmann::json();
        o["color"] = colour(sr->color);
    }
    if (auto* img = g.getComponent<Image>()) {
        // The first component to write a key keeps it: SpriteRenderer, then Image, then Text for
        // the colour.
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
        // One side above zero is enough, so a rectangle with no height but some width is still
        // listed.
        if (r.width > 0 || r.height > 0)
            o["screenRect"] = {tidy(r.x), tidy(r.y), tidy(r.width), tidy(r.height)};
    }
    return o;
}

/// The labels of a grid as the objects they stand for: a test finds a cell by its path, text
/// and place on the screen, as it would find a label object.
void addGridCells(const Scene& scene, const GameObject& g, const LabelGrid& grid,
                  nlohmann::json& objects, int& count) {
    const bool active = g.activeInHierarchy();
    Camera* cam = nullptr;
    bool overlay = false;
    // Starts at the grid's own object and climbs to the nearest root canvas, passing over nested
    // ones. Without one, `cam` stays null and `overlay` false, and the cells get no screenRect.
    for (const GameObject* up = &g; up; up = up->parent())
        if (auto* c = up->getComponent<Canvas>(); c && c->isRootCanvas()) {
            overlay = c->renderMode == RenderMode::ScreenSpaceOverlay;
            cam = c->eventCamera();
            break;
        }
    // Shared by the grid's cells, so these are worked out once before the loop.
    const Mat4 toWorld = g.transform().localToWorld();
    const Vec3 scale = g.transform().lossyScale();
    const Rect r = grid.labelRect;
    for (std::size_t n = 0; n < grid.size(); ++n) {
        nlohmann::json o;
        o["scene"] = scene.name();
        o["path"] = g.path() + "/" + grid.nameOf(n);
        o["name"] = grid.nameOf(n);
        o["tag"] = g.tag();
        o["layer"] = g.layer();
        o["active"] = active;
        o["activeSelf"] = true;
        const Vec3 at = grid.localPositionOf(n);
        o["position"] = vec(toWorld.transformPoint(at));
        o["scale"] = vec({scale.x * grid.labelScale.x, scale.y * grid.labelScale.y,
                          scale.z * grid.labelScale.z});
        o["rotation"] = vec(g.transform().eulerAngles());
        // Written as fixed names because a cell is not an object with components of its own to
        // list.
        o["components"] = {"RectTransform", "Text"};
        o["text"] = grid.text(n);
        o["color"] = colour(grid.colorOf(n));
        o["shown"] = grid.shown(n);
        // An overlay canvas needs no camera, since its world points are used as screen points
        // directly; other modes need one to project the corners.
        if (active && (overlay || cam)) {
            // The box starts inside out, so the first corner sets all four sides. Taking the
            // extremes of the four corners also covers a rotated grid.
            float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
            bool ok = true;
            for (float lx : {r.xMin(), r.xMax()})
                for (float ly : {r.yMin(), r.yMax()}) {
                    // The label's rectangle is scaled about the cell's position: x from -50 to 50
                    // at scale 0.5 around 200 gives 175 and 225.
                    Vec3 w = toWorld.transformPoint(
                        {at.x + lx * grid.labelScale.x, at.y + ly * grid.labelScale.y, at.z});
                    Vec3 sp = overlay ? w : cam->worldToScreenPoint(w);
                    // A corner behind the camera has no useful projection, so one such corner
                    // leaves out the whole rectangle.
                    if (!overlay && sp.z < 0) ok = false;
                    x0 = std::min(x0, sp.x), y0 = std::min(y0, sp.y);
                    x1 = std::max(x1, sp.x), y1 = std::max(y1, sp.y);
                }
            if (ok) o["screenRect"] = {tidy(x0), tidy(y0), tidy(x1 - x0), tidy(y1 - y0)};
        }
        objects.push_back(std::move(o));
        ++count;
    }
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
                // Cells follow directly after their grid's own entry. A grid being destroyed adds
                // none, just as objectEntry leaves such components out.
                if (auto* grid = g.getComponent<LabelGrid>(); grid && !grid->isDestroying())
                    addGridCells(*s, g, *grid, objects, count);
                return true;
            });
        }
        // Added after the walk, because `count` is complete only then.
        scenes.push_back({{"name", s->name()}, {"active", s == active}, {"objects", count}});
    }
    d["scenes"] = std::move(scenes);
    d["objects"] = std::move(objects);
    return d;
}

bool writeStateDump(Runtime& runtime, const std::filesystem::path& file) {
    // The whole text is built in memory before writeFileAtomically is called.
    std::string text = stateDump(runtime).dump(2) + "\n";
    return writeFileAtomically(file, std::string_view(text));
}

void printSettings(std::ostream& out) {
    for (const auto& [key, value] : SettingsStore::current().entries())
        out << key << '=' << value << '\n';
    out.flush();
}

}  // namespace glim::app
