// PatternAid: the setting, the menu toggle, and the patterns on the board and the palette.
#include "game/pixelart/pattern_aid.h"

#include "engine/core/log.h"
#include "engine/meta/type_registry.h"
#include "engine/store/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/label_grid.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/pixelart/cell_patterns.h"
#include "game/pixelart/textwritten.h"

namespace glim {

namespace {

/// The cells' label rectangle is 100 units wide in the scene; the aid's places scale with it.
constexpr float LabelUnits = 100;

// Maps a rectangle given in 100-unit label space, origin at the centre, into the frame's own
// space. Only the width sets the scale, so a square part stays square. A frame at 0, 0 of 50 x 50
// has f = 0.5 and its centre at 25, 25, which puts CellMark at 17, 31.5 with a size of 16 x 16.
Rect scaledAbout(const Rect& frame, const Rect& part) {
    const float f = frame.width / LabelUnits;
    const Vec2 c = frame.center();
    return {c.x + part.x * f, c.y + part.y * f, part.width * f, part.height * f};
}

}  // namespace

bool PatternAid::isOn() {
    return SettingsStore::current().getInt(SettingKey, 0) == 1;
}

void PatternAid::start() {
    findPuzzle();
    on_ = isOn();
    // Without notifying, so that showing the stored choice doesn't run the toggle's handler and
    // write the setting back.
    if (Toggle* t = toggle.get()) t->setIsOnWithoutNotify(on_);
    apply();
}

void PatternAid::update() {
    // The board is built a frame or two after the scene starts, and could be built again: the
    // aid follows whatever board and buttons there are now. A few comparisons a frame.
    LabelGrid* cells = textwritten::Cells.get();
    textwritten* p = puzzle.get();
    // Three things call for another pass: a different board, a label rectangle that is no longer
    // the lowered one while the aid is on, or a palette whose size has changed.
    const bool stale = cells != cells_.get() ||
                       (on_ && cells && cells->labelRect != droppedRect_) ||
                       (p && p->ColorButtons.size() != buttonsDone_);
    if (stale) apply();
}

textwritten* PatternAid::findPuzzle() {
    if (!puzzle) puzzle = GameObject::findObjectOfType<textwritten>();
    return puzzle.get();
}

// With no toggle to read, the call flips the present state.
void PatternAid::SetPatternAid(Toggle* from) {
    setAid(from ? from->isOn() : !on_);
}

void PatternAid::setAid(bool on) {
    on_ = on;
    SettingsStore::current().setInt(SettingKey, on ? 1 : 0);
    // Keeps the menu in step when the change came from elsewhere; a notification here would lead
    // back into this method.
    if (Toggle* t = toggle.get(); t && t->isOn() != on) t->setIsOnWithoutNotify(on);
    apply();
}

void PatternAid::apply() {
    applyToCells(on_);
    applyToButtons(on_);
}

void PatternAid::applyToCells(bool on) {
    LabelGrid* cells = textwritten::Cells.get();
    // The lowered rectangle belonged to the previous board, so it is forgotten before the new one
    // is compared with it.
    if (cells != cells_.get()) {
        cells_ = cells;
        droppedRect_ = {};
    }
    if (!cells) return;
    if (on) {
        // Already applied. Going on would take the lowered rectangle for the original and drop the
        // number a second time.
        if (cells->marks && cells->labelRect == droppedRect_) return;
        // A board built afresh has the template's rectangle again.
        numberRect_ = cells->labelRect;
        droppedRect_ = numberRect_;
        // A rectangle 100 wide drops by 16, one 50 wide by 8.
        droppedRect_.y -= NumberDrop * numberRect_.width / LabelUnits;
        cells->labelRect = droppedRect_;
        // Placed from the original rectangle, not the lowered one, or the pattern would sink along
        // with the number.
        cells->marks = CellPatterns::marks(scaledAbout(numberRect_, CellMark));
    } else if (cells->marks) {
        cells->labelRect = numberRect_;
        cells->marks = nullptr;
        droppedRect_ = {};
    }
}

void PatternAid::applyToButtons(bool on) {
    textwritten* p = findPuzzle();
    if (!p) {
        // Zero makes update() apply again as soon as a puzzle with buttons turns up.
        buttonsDone_ = 0;
        return;
    }
    const std::size_t count = p->ColorButtons.size();
    buttons_.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        GameObject* b = p->ColorButtons[k].get();
        Button& e = buttons_[k];
        // Another button now stands at this index: its record starts empty, so it gets its own
        // pattern and its number is raised once.
        if (e.button.get() != b) e = Button{b, nullptr, nullptr};
        if (!b) continue;
        Text* number = b->getComponentInChildren<Text>(true);
        auto* numberRect = number ? number->getComponent<RectTransform>() : nullptr;
        if (on) {
            // Made once per button, then only hidden and shown again.
            if (!e.pattern) {
                GameObject& g = GameObject::create("Pattern", b);
                auto& rt = g.addComponent<RectTransform>();
                rt.setSizeDelta({ButtonMark.width, ButtonMark.height});
                // The centre of ButtonMark is 0, -21, below the middle of the button.
                rt.setAnchoredPosition(ButtonMark.center());
                auto& img = g.addComponent<Image>();
                img.sprite = CellPatterns::sprite(static_cast<int>(k));
                img.preserveAspect = true;
                // The pattern lies over the button and must not catch the taps meant for it.
                img.raycastTarget = false;
                e.pattern = g;
            }
            // Refreshed on each pass, so the pattern follows the number's present colour.
            if (auto* img = e.pattern->getComponent<Image>())
                img->color = number ? number->color : Color::black();
            e.pattern->setActive(true);
            // e.number doubles as the sign that this number is already raised; without it each
            // pass would add another 10 units.
            if (numberRect && !e.number) {
                numberRect->setAnchoredPosition(numberRect->anchoredPosition() +
                                                Vec2{0, ButtonNumberRise});
                e.number = number->gameObject();
            }
        } else {
            if (GameObject* g = e.pattern.get()) g->setActive(false);
            // Only a number raised earlier is lowered, by the same amount, and the mark is cleared
            // so the aid can raise it again.
            if (numberRect && e.number) {
                numberRect->setAnchoredPosition(numberRect->anchoredPosition() -
                                                Vec2{0, ButtonNumberRise});
                e.number = nullptr;
            }
        }
    }
    // Recorded with the aid off as well, otherwise update() would find the palette changed on
    // every frame.
    buttonsDone_ = count;
}

void PatternAid::describe(TypeBuilder<PatternAid>& t) {
    t.field("toggle", &PatternAid::toggle)
        .field("puzzle", &PatternAid::puzzle)
        .method("SetPatternAid", &PatternAid::SetPatternAid);
}

GLIM_REGISTER(PatternAid);

}  // namespace glim
