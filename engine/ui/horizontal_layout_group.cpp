// HorizontalLayoutGroup: placing the children in a row.
#include "engine/ui/horizontal_layout_group.h"

#include "engine/core/game_object.h"
#include "engine/meta/type_registry.h"
#include "engine/ui/rect_transform.h"

namespace glim {

// With padding 10, spacing 5 and widths 100 and 50, the children start at 10 and 115 and x ends at
// 170; fitWidth then gives 170 - 5 + 10 = 175.
void HorizontalLayoutGroup::arrange() {
    auto* self = getComponent<RectTransform>();
    if (!self) return;
    float x = padding;
    int placed = 0;
    GameObject& g = gameObject();
    for (int i = 0; i < g.childCount(); ++i) {
        GameObject* child = g.child(i);
        // Skipped children leave no gap.
        if (!child->activeSelf() || child->isDestroying()) continue;
        auto* rt = child->getComponent<RectTransform>();
        if (!rt) continue;
        // Read before the anchors change, because a stretched child's size depends on them. Once
        // both anchors coincide, sizeDelta is the size itself.
        Rect r = rt->rect();
        Vec2 pivot = rt->pivot();
        Vec2 tie{0, 0.5f};
        // Setters run only on a difference, so a settled row changes nothing.
        if (rt->anchorMin() != tie) rt->setAnchorMin(tie);
        if (rt->anchorMax() != tie) rt->setAnchorMax(tie);
        if (rt->sizeDelta() != r.size()) rt->setSizeDelta(r.size());
        Vec2 at{x + pivot.x * r.width, (pivot.y - 0.5f) * r.height};
        if (rt->anchoredPosition() != at) rt->setAnchoredPosition(at);
        x += r.width + spacing;
        ++placed;
    }
    if (fitWidth) {
        // The spacing after the last child is taken off; without children only the two paddings
        // remain.
        float width = (placed ? x - spacing : x) + padding;
        if (self->rect().width != width) self->setWidth(width);
    }
}

void HorizontalLayoutGroup::describe(TypeBuilder<HorizontalLayoutGroup>& t) {
    t.field("spacing", &HorizontalLayoutGroup::spacing)
        .field("padding", &HorizontalLayoutGroup::padding)
        .field("fitWidth", &HorizontalLayoutGroup::fitWidth);
}

GLIM_REGISTER(HorizontalLayoutGroup);

}  // namespace glim
