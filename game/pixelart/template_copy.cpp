// Copying template objects part by part, with references inside the template moved to the copy.
#include "game/pixelart/template_copy.h"

#include <string>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace glim {

namespace {

// Builds copies of a UI template in two phases. The constructor walks the template once, depth
// first, into a flat node list; make replays that list, creating each object under its already
// made parent, copying the parts, then redirecting button references from template objects to
// their copies. The node list and the list of made objects run in step, so one index serves both.
// Values other than the rectangles are read from the template again at each make, so the template
// and its parts must outlive the TemplateCopy.
void copyGraphic(const Graphic& from, Graphic& to) {
    to.color = from.color;
    to.raycastTarget = from.raycastTarget;
    to.setEnabled(from.enabled());
}

// Said when the template is read, once for all the copies made from it.
void warnNotCopied(const Component& c, const GameObject& original) {
    std::string name = c.typeName().empty() ? std::string("an unregistered part") : c.typeName();
    log::warning("template '{}': its {} is not copied", original.name(), name);
}

// A linear search by address. A target outside the template, null included, comes back unchanged,
// so callers can pass any object reference through it.
GameObject* mapped(const std::vector<std::pair<const GameObject*, GameObject*>>& map,
                   GameObject* target) {
    for (auto& [from, to] : map)
        if (from == target) return to;
    return target;
}

}  // namespace

TemplateCopy::TemplateCopy(const GameObject& original) {
    read(original, -1);
    rootTextSlot_ = rootSlot(Kind::Text);
    rootRectSlot_ = rootSlot(Kind::RectTransform);
}

// Counts only the parts that were kept, since skipped ones are absent from the copy too. With a
// RectTransform and then a Text on the root, the rectangle gets slot 1 and the text slot 2; -1
// means the root has no such part.
int TemplateCopy::rootSlot(Kind kind) const {
    // A copy's parts follow its Transform, in template order.
    int slot = 1;
    for (const Part& p : nodes_.front().parts) {
        if (p.kind == kind) return slot;
        ++slot;
    }
    return -1;
}

void TemplateCopy::read(const GameObject& object, int parent) {
    // The node is pushed before its children, so a parent's index is lower than theirs. An index
    // is held rather than a reference because the recursive calls grow nodes_ and may move its
    // elements.
    int index = static_cast<int>(nodes_.size());
    nodes_.push_back({&object, parent, {}});
    std::vector<Part> parts;
    for (const auto& part : object.components()) {
        const Component* c = part.get();
        if (c == &object.transform()) continue;
        // Exact types first: a template holds a handful of parts, copies are made by thousands.
        const std::type_info& t = typeid(*c);
        // Matching the exact type also means that a class derived from one of these falls through
        // to the warning instead of being copied as its base.
        if (t == typeid(RectTransform)) {
            const auto& rt = *static_cast<const RectTransform*>(c);
            parts.push_back({Kind::RectTransform, c, rt.anchorMin(), rt.anchorMax(), rt.pivot(),
                             rt.sizeDelta(), rt.anchoredPosition()});
        } else if (t == typeid(Text)) {
            parts.push_back({Kind::Text, c, {}, {}, {}, {}, {}});
        } else if (t == typeid(Image)) {
            parts.push_back({Kind::Image, c, {}, {}, {}, {}, {}});
        } else if (t == typeid(Button)) {
            parts.push_back({Kind::Button, c, {}, {}, {}, {}, {}});
        } else {
            warnNotCopied(*c, object);
        }
    }
    nodes_[static_cast<std::size_t>(index)].parts = std::move(parts);
    for (int i = 0; i < object.childCount(); ++i) read(*object.child(i), index);
}

GameObject& TemplateCopy::make(GameObject* parent, bool activate) const {
    // Lives until make returns, so nothing in the copy wakes while its parts, references and
    // active flags are still being set.
    Batch batch;
    // Both lists are members shared by all calls, so two makes on one TemplateCopy must not
    // overlap.
    auto& map = made_;
    auto& buttons = buttons_;
    map.clear();
    buttons.clear();
    // Depth first, as the template was read: each node's parent is made before it.
    for (std::size_t n = 0; n < nodes_.size(); ++n) {
        const Node& node = nodes_[n];
        GameObject* under =
            node.parent < 0 ? parent : map[static_cast<std::size_t>(node.parent)].second;
        const GameObject& src = *node.source;
        GameObject& g = GameObject::create(src.name(), under);
        // Appended for every node in node order, so map[n] is the copy of nodes_[n]; the parent
        // lookup above and the active pass at the end depend on it.
        map.emplace_back(&src, &g);
        if (src.tag() != g.tag()) g.setTag(src.tag());
        g.setLayer(src.layer());
        const Transform& st = src.transform();
        Transform& gt = g.transform();
        gt.setLocalEulerAngles(st.localEulerAngles());
        gt.setLocalScale(st.localScale());
        gt.setLocalPosition(st.localPosition());
        for (const Part& p : node.parts) {
            switch (p.kind) {
                case Kind::RectTransform: {
                    // Each setter lays the element out again, and a template usually keeps
                    // most defaults (those of a new RectTransform).
                    RectTransform& to = g.addComponent<RectTransform>();
                    const Vec2 centre{0.5f, 0.5f};
                    // Skipping a setter relies on a new RectTransform starting with exactly these
                    // values; if its defaults change, the comparisons here must change with them.
                    if (!(p.anchorMin == centre)) to.setAnchorMin(p.anchorMin);
                    if (!(p.anchorMax == centre)) to.setAnchorMax(p.anchorMax);
                    if (!(p.pivot == centre)) to.setPivot(p.pivot);
                    if (!(p.sizeDelta == Vec2{100, 100})) to.setSizeDelta(p.sizeDelta);
                    if (!(p.anchoredPosition == Vec2{})) to.setAnchoredPosition(p.anchoredPosition);
                    break;
                }
                case Kind::Text: {
                    const auto& from = *static_cast<const Text*>(p.source);
                    Text& t = g.addComponent<Text>();
                    copyGraphic(from, t);
                    t.text = from.text;
                    t.setFontSize(from.fontSize());
                    t.alignment = from.alignment;
                    t.font = from.font;
                    break;
                }
                case Kind::Image: {
                    const auto& from = *static_cast<const Image*>(p.source);
                    Image& i = g.addComponent<Image>();
                    copyGraphic(from, i);
                    i.sprite = from.sprite;
                    i.fillMethod = from.fillMethod;
                    i.fillOrigin = from.fillOrigin;
                    i.fillClockwise = from.fillClockwise;
                    i.preserveAspect = from.preserveAspect;
                    i.setFillAmount(from.fillAmount());
                    break;
                }
                case Kind::Button: {
                    const auto& from = *static_cast<const Button*>(p.source);
                    Button& b = g.addComponent<Button>();
                    b.setInteractable(from.interactable());
                    b.normalColor = from.normalColor;
                    b.pressedColor = from.pressedColor;
                    b.disabledColor = from.disabledColor;
                    // This still points into the template. The target may belong to a node that is
                    // not made yet, so redirecting waits until the whole tree exists.
                    b.targetGraphic = from.targetGraphic;
                    b.onClick.bindings = from.onClick.bindings;
                    b.setEnabled(from.enabled());
                    buttons.push_back(&b);
                    break;
                }
            }
        }
    }
    // References into the template now point into the copy.
    for (Button* b : buttons) {
        if (Graphic* g = b->targetGraphic.get()) {
            GameObject* owner = mapped(map, &g->gameObject());
            // When the graphic lies outside the template, mapped returns the same owner and the
            // reference stays as it was copied.
            if (owner != &g->gameObject()) b->targetGraphic = owner->getComponent<Graphic>();
        }
        for (EventBinding& binding : b->onClick.bindings) {
            binding.target = mapped(map, binding.target.get());
            // Only object arguments are redirected; an argument of another kind keeps the value
            // copied from the template.
            if (auto* obj = std::get_if<Ref<GameObject>>(&binding.argument))
                *obj = mapped(map, obj->get());
        }
    }
    // Starts at 1 because the root is handled apart: `activate` overrides the inactive flag of the
    // root only, while descendants keep theirs.
    for (std::size_t n = 1; n < nodes_.size(); ++n)
        if (!nodes_[n].source->activeSelf()) map[n].second->setActive(false);
    GameObject& root = *map.front().second;
    if (!activate && !nodes_.front().source->activeSelf()) root.setActive(false);
    return root;
}

Text* TemplateCopy::rootText(const GameObject& copy) const {
    // The cast relies on the slot, so `copy` must come from this object's make, with its leading
    // parts still in their original order.
    if (rootTextSlot_ < 0 || rootTextSlot_ >= static_cast<int>(copy.components().size()))
        return nullptr;
    return static_cast<Text*>(copy.components()[static_cast<std::size_t>(rootTextSlot_)].get());
}

TemplateCopy::Batch::Batch() {
    // Paired with endBuild in the destructor, so leaving the scope closes the build. Since make
    // opens a Batch of its own, pairs nest whenever a caller holds one as well.
    Runtime::current().beginBuild();
}

TemplateCopy::Batch::~Batch() {
    Runtime::current().endBuild();
}

void TemplateCopy::place(GameObject& copy, Vec3 localPosition) const {
    // The layout has to come before the move: a first layout running later would put the copy back
    // at its anchored position. Slot 0 is the Transform, so a found rectangle is always above 0.
    if (rootRectSlot_ > 0 && rootRectSlot_ < static_cast<int>(copy.components().size()))
        static_cast<RectTransform*>(
            copy.components()[static_cast<std::size_t>(rootRectSlot_)].get())
            ->applyLayout();
    copy.transform().setLocalPosition(localPosition);
}

void TemplateCopy::setLocalPosition(GameObject& object, Vec3 position) {
    // After its first layout an element takes its anchored position from a moved Transform.
    if (auto* rt = object.getComponent<RectTransform>()) rt->applyLayout();
    object.transform().setLocalPosition(position);
}

}  // namespace glim
