// Canvas: overlay placement and scaling, world cameras, draw order of its graphics.
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/gfx/screen.h"
#include "engine/meta/type_registry.h"
#include "engine/ui/enum_codec.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_transform.h"

namespace glim {

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (auto* c = p->getComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const GameObject* g = &object; g; g = g->parent())
        if (auto* c = g->getComponent<Canvas>(); c && c->enabled()) root = c;
    return root && root->isActiveAndEnabled() ? root : nullptr;
}

float Canvas::scaleFactor() const {
    if (renderMode != RenderMode::ScreenSpaceOverlay) return 1;
    float rw = referenceResolution.x > 1 ? referenceResolution.x : 1;
    float rh = referenceResolution.y > 1 ? referenceResolution.y : 1;
    // Blended in log space, so that half way between a 2x and a 0.5x fit is 1x.
    float lw = std::log2(static_cast<float>(Screen::width()) / rw);
    float lh = std::log2(static_cast<float>(Screen::height()) / rh);
    return std::exp2(lerp(lw, lh, clamp01(matchWidthOrHeight)));
}

bool Canvas::drivesLayout() const {
    return enabled() && renderMode == RenderMode::ScreenSpaceOverlay && isRootCanvas();
}

Rect Canvas::rect() const {
    if (drivesLayout()) {
        float s = scaleFactor();
        float w = static_cast<float>(Screen::width()) / s;
        float h = static_cast<float>(Screen::height()) / s;
        return {-w * 0.5f, -h * 0.5f, w, h};
    }
    if (auto* rt = getComponent<RectTransform>()) return rt->rect();
    return {};
}

void Canvas::drive() {
    float s = scaleFactor();
    Transform& t = transform();
    t.setPosition({Screen::width() * 0.5f, Screen::height() * 0.5f, 0});
    t.setEulerAngles({0, 0, 0});
    t.setLocalScale({s, s, 1});
    if (auto* rt = getComponent<RectTransform>()) {
        Rect r = rect();
        Vec2 lp = t.localPosition().xy();
        if (rt->sizeDelta_ != r.size() || rt->anchorMin_ != Vec2{} || rt->anchorMax_ != Vec2{} ||
            rt->pivot_ != Vec2{0.5f, 0.5f})
            gameObject().markChanged();
        rt->anchorMin_ = rt->anchorMax_ = {0, 0};
        rt->pivot_ = {0.5f, 0.5f};
        rt->sizeDelta_ = r.size();
        rt->anchoredPosition_ = lp;
        rt->applied_ = lp;
        rt->hasApplied_ = true;
    }
}

Camera* Canvas::eventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* cam = worldCamera.get();
    if (!cam) cam = Camera::main();
    if (!cam || !cam->isActiveAndEnabled() || !cam->drawsLayer(gameObject().layer()))
        return nullptr;
    return cam;
}

std::vector<Graphic*> Canvas::graphicsInDrawOrder(bool raycastTargetsOnly) const {
    std::vector<Graphic*> out;
    gameObject().visit(false, [&](const GameObject& g) {
        for (Graphic* gr : g.getComponents<Graphic>())
            if (gr->isActiveAndEnabled() && !gr->isDestroying() &&
                (!raycastTargetsOnly || gr->raycastTarget))
                out.push_back(gr);
        return true;
    });
    return out;
}

void Canvas::applyLayout() {
    bool driven = drivesLayout();
    if (driven) drive();
    LaidOut now{gameObject().subtreeRevision(), driven};
    if (laidOutValid_ && now == laidOut_) {
        // Nothing in the canvas moved, resized or came and went; a row's own settings are plain
        // fields, so rows arrange themselves anyway (a row that changes nothing stamps nothing).
        for (auto& r : rows_)
            if (HorizontalLayoutGroup* row = r.get(); row && row->isActiveAndEnabled())
                row->arrange();
        return;
    }
    rows_.clear();
    // Depth first: a layout group places its children before they are laid out.
    gameObject().visit(false, [&](const GameObject& g) {
        if (auto* rt = g.getComponent<RectTransform>()) rt->applySelf();
        if (auto* row = g.getComponent<HorizontalLayoutGroup>()) {
            rows_.emplace_back(row);
            if (row->isActiveAndEnabled()) row->arrange();
        }
        return true;
    });
    // Laying out may itself have moved things, in this epoch: then the next call walks again.
    laidOut_ = {gameObject().subtreeRevision(), driven};
    laidOutValid_ = laidOut_.revision != GameObject::changeEpoch();
}

// A canvas on screen needs someone to route its presses. Placing it waits for the first layout,
// so that code creating a canvas can still choose its render mode.
void Canvas::onEnable() {
    EventSystem::get();
}

void FieldCodec<RenderMode>::read(const nlohmann::json& j, RenderMode& out, FieldContext& ctx) {
    static constexpr std::array<const char*, 2> names{"ScreenSpaceOverlay", "WorldSpace"};
    detail::readEnum(j, out, ctx, names);
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("renderMode", &Canvas::renderMode)
        .field("worldCamera", &Canvas::worldCamera)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

GLIM_REGISTER(Canvas);

}  // namespace glim
