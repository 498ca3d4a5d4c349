// PaintHistory: every newly painted cell joins the step of the gesture that painted it; an undo
// puts the newest step's cells back as they were, newest first.
#include "game/pixelart/paint_history.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/meta/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/label_grid.h"
#include "game/common/event_manager.h"
#include "game/pixelart/cell_events.h"
#include "game/pixelart/paint_order.h"
#include "game/pixelart/texture_list_new.h"
#include "game/pixelart/textwritten.h"

namespace glim {

std::map<std::string, PaintHistory::Picture> PaintHistory::pictures_;
std::uint64_t PaintHistory::opened_ = 0;

void PaintHistory::onEnable() {
    subscribe(true);
}

void PaintHistory::onDisable() {
    subscribe(false);
    stepOpen_ = false;
}

void PaintHistory::subscribe(bool on) {
    auto painted = EventSubscriber<std::size_t, Color32>::of<&PaintHistory::onPainted>(*this);
    auto correct = EventManager::EventAction::of<&PaintHistory::onCorrect>(*this);
    if (on) {
        CellEvents::Painted.subscribe(painted);
        EventManager::CorrectColor.subscribe(correct);
    } else {
        CellEvents::Painted.unsubscribe(painted);
        EventManager::CorrectColor.unsubscribe(correct);
    }
}

void PaintHistory::clearAll() {
    pictures_.clear();
}

PaintHistory::Picture* PaintHistory::picture() {
    LabelGrid* cells = textwritten::Cells.get();
    if (!cells) return nullptr;
    const std::string key =
        TextureListNew::selectedCategory + "/" + std::to_string(TextureListNew::selectedimage);
    if (key == key_) {
        auto it = pictures_.find(key);
        return it != pictures_.end() ? &it->second : nullptr;
    }
    key_ = key;
    stepOpen_ = false;
    Picture& p = pictures_[key];
    p.lastOpened = ++opened_;
    // Kept from an earlier visit: every cell in it must still be painted, or the saved layer is
    // not the one these steps were made on (it was lost or replaced), and undoing them would
    // wipe paint they never put down.
    const bool intact = std::all_of(p.steps.begin(), p.steps.end(), [&](const Step& step) {
        return std::all_of(step.begin(), step.end(), [&](const Cell& c) {
            return c.index < cells->size() && cells->number(c.index) >= 0 && !cells->shown(c.index);
        });
    });
    if (!intact) {
        log::warning("PaintHistory: picture {} is not as it was left; its undo steps are dropped",
                     key);
        p.steps.clear();
    }
    while (pictures_.size() > MaxPictures) {
        auto oldest = std::min_element(pictures_.begin(), pictures_.end(), [](auto& a, auto& b) {
            return a.second.lastOpened < b.second.lastOpened;
        });
        pictures_.erase(oldest);
    }
    return &pictures_[key];
}

std::size_t PaintHistory::steps() {
    Picture* p = picture();
    return p && !textwritten::solved() ? p->steps.size() : 0;
}

void PaintHistory::onPainted(std::size_t cell, Color32 before) {
    Picture* p = picture();
    if (!p) return;
    if (!stepOpen_ || p->steps.empty()) {
        p->steps.emplace_back();
        if (p->steps.size() > MaxSteps) p->steps.pop_front();
        stepOpen_ = true;
    }
    p->steps.back().push_back({static_cast<std::uint32_t>(cell), before});
}

void PaintHistory::onCorrect() {
    // Finishing locks the picture: its reward is given and cannot be taken back.
    if (!textwritten::solved()) return;
    if (Picture* p = picture()) p->steps.clear();
    stepOpen_ = false;
}

void PaintHistory::update() {
    if (Button* b = UndoButton.get()) {
        const bool can = steps() > 0;
        if (b->interactable() != can) b->setInteractable(can);
    }
}

void PaintHistory::lateUpdate() {
    // A step is one press to release; paint with no finger down (none comes from the game) is
    // a step of its own each frame.
    const Input& in = Runtime::current().input();
    if (!in.pointerHeld() || in.pointerUp()) stepOpen_ = false;
}

void PaintHistory::Undo() {
    stepOpen_ = false;
    LabelGrid* cells = textwritten::Cells.get();
    auto* grid = GameObject::findObjectOfType<textwritten>();
    Texture2D* layer = grid ? grid->grey.get() : nullptr;
    if (!cells || !layer) {
        log::warning("PaintHistory: no board to undo on");
        return;
    }
    if (textwritten::solved()) {
        log::info("Undo: the finished picture stays as it is");
        return;
    }
    Picture* p = picture();
    if (!p || p->steps.empty()) {
        log::info("Undo: nothing to take back");
        return;
    }
    Step step = std::move(p->steps.back());
    p->steps.pop_back();
    const int w = layer->width(), h = layer->height();
    int back = 0;
    for (auto c = step.rbegin(); c != step.rend(); ++c) {
        const std::size_t n = c->index;
        const int x = w > 0 ? static_cast<int>(n % static_cast<std::size_t>(w)) : 0;
        const int y = w > 0 ? static_cast<int>(n / static_cast<std::size_t>(w)) : h;
        if (n >= cells->size() || cells->shown(n) || y >= h) continue;
        layer->setPixel32(x, y, c->before);
        cells->setShown(n, true);
        --textwritten::correctColors;
        const std::string& key = cells->text(n);
        // Back from none left: the number's done mark goes (child 1 of its palette button).
        if (++textwritten::textTable[key] == 1) {
            const int k = cells->number(n);
            if (k >= 0 && static_cast<std::size_t>(k) < grid->ColorButtons.size())
                if (GameObject* button = grid->ColorButtons[static_cast<std::size_t>(k)].get())
                    if (GameObject* mark = button->child(1)) mark->setActive(false);
        }
        ++back;
        PaintOrder::current().forget(static_cast<int>(n));
        CellEvents::Unpainted.raise(n);
    }
    if (back > 0) layer->apply();
    log::info("Undo: {} cells back, {}::{} painted", back, textwritten::correctColors,
              textwritten::TotalColorsPixels);
}

void PaintHistory::describe(TypeBuilder<PaintHistory>& t) {
    t.field("UndoButton", &PaintHistory::UndoButton).method("Undo", &PaintHistory::Undo);
}

GLIM_REGISTER(PaintHistory);

}  // namespace glim
