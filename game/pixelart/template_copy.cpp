// Copying template objects part by part, with references inside the template moved to the copy.
#include "game/pixelart/template_copy.h"

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace glim::TemplateCopy {

namespace {

using ObjectMap = std::unordered_map<const GameObject*, GameObject*>;

void copyGraphic(const Graphic& from, Graphic& to) {
    to.color = from.color;
    to.raycastTarget = from.raycastTarget;
    to.setEnabled(from.enabled());
}

void copyRectTransform(const RectTransform& from, RectTransform& to) {
    // Each setter lays the element out again, and a template usually keeps most defaults (those
    // of a new RectTransform).
    const Vec2 centre{0.5f, 0.5f};
    if (!(from.anchorMin() == centre)) to.setAnchorMin(from.anchorMin());
    if (!(from.anchorMax() == centre)) to.setAnchorMax(from.anchorMax());
    if (!(from.pivot() == centre)) to.setPivot(from.pivot());
    if (!(from.sizeDelta() == Vec2{100, 100})) to.setSizeDelta(from.sizeDelta());
    Vec2 anchored = from.anchoredPosition();
    if (!(anchored == Vec2{})) to.setAnchoredPosition(anchored);
}

void warnOnce(const Component& c, const GameObject& original) {
    static std::set<std::string> warned;
    std::string name = c.typeName().empty() ? std::string("an unregistered part") : c.typeName();
    if (warned.insert(name).second)
        log::warning("template '{}': its {} is not copied", original.name(), name);
}

GameObject& copyTree(const GameObject& original, GameObject* parent, ObjectMap& map) {
    GameObject& g = GameObject::create(original.name(), parent);
    g.setActive(false);  // parts are added before anything of the copy wakes
    g.setTag(original.tag());
    g.setLayer(original.layer());
    const Transform& ot = original.transform();
    g.transform().setLocalEulerAngles(ot.localEulerAngles());
    g.transform().setLocalScale(ot.localScale());
    g.transform().setLocalPosition(ot.localPosition());
    map[&original] = &g;

    for (const auto& part : original.components()) {
        const Component* c = part.get();
        if (c == &ot) continue;
        if (auto* rt = dynamic_cast<const RectTransform*>(c)) {
            copyRectTransform(*rt, g.addComponent<RectTransform>());
        } else if (auto* txt = dynamic_cast<const Text*>(c)) {
            Text& t = g.addComponent<Text>();
            copyGraphic(*txt, t);
            t.text = txt->text;
            t.fontSize = txt->fontSize;
            t.alignment = txt->alignment;
            t.font = txt->font;
        } else if (auto* img = dynamic_cast<const Image*>(c)) {
            Image& i = g.addComponent<Image>();
            copyGraphic(*img, i);
            i.sprite = img->sprite;
            i.fillMethod = img->fillMethod;
            i.fillOrigin = img->fillOrigin;
            i.fillClockwise = img->fillClockwise;
            i.preserveAspect = img->preserveAspect;
            i.setFillAmount(img->fillAmount());
        } else if (auto* btn = dynamic_cast<const Button*>(c)) {
            Button& b = g.addComponent<Button>();
            b.setInteractable(btn->interactable());
            b.normalColor = btn->normalColor;
            b.pressedColor = btn->pressedColor;
            b.disabledColor = btn->disabledColor;
            b.targetGraphic = btn->targetGraphic;  // moved into the copy below
            b.onClick.bindings = btn->onClick.bindings;
            b.setEnabled(btn->enabled());
        } else {
            warnOnce(*c, original);
        }
    }
    for (int i = 0; i < original.childCount(); ++i) copyTree(*original.child(i), &g, map);
    return g;
}

GameObject* mapped(const ObjectMap& map, GameObject* target) {
    auto it = map.find(target);
    return it == map.end() ? target : it->second;
}

void remapReferences(const ObjectMap& map) {
    for (auto [from, to] : map) {
        (void)from;
        auto* b = to->getComponent<Button>();
        if (!b) continue;
        if (Graphic* g = b->targetGraphic.get()) {
            GameObject* owner = mapped(map, &g->gameObject());
            if (owner != &g->gameObject()) b->targetGraphic = owner->getComponent<Graphic>();
        }
        for (EventBinding& binding : b->onClick.bindings) {
            binding.target = mapped(map, binding.target.get());
            if (auto* obj = std::get_if<Ref<GameObject>>(&binding.argument))
                *obj = mapped(map, obj->get());
        }
    }
}

}  // namespace

Batch::Batch() {
    Runtime::current().beginBuild();
}

Batch::~Batch() {
    Runtime::current().endBuild();
}

GameObject& copy(const GameObject& original, GameObject* parent) {
    Batch batch;
    ObjectMap map;
    GameObject& root = copyTree(original, parent, map);
    remapReferences(map);
    // Every copied object starts inactive; now each takes the template's flag.
    for (auto [from, to] : map) to->setActive(from->activeSelf());
    return root;
}

void setLocalPosition(GameObject& object, Vec3 position) {
    auto* rt = object.getComponent<RectTransform>();
    if (rt) rt->applyLayout();
    object.transform().setLocalPosition(position);
    if (rt) rt->applyLayout();
}

}  // namespace glim::TemplateCopy
