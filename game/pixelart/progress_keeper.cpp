// ProgressKeeper: writes the paint layer (and its paint order) a moment after the paint stops
// changing, and on the way out if anything is still unwritten.
#include "game/pixelart/progress_keeper.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/gfx/texture2d.h"
#include "engine/meta/type_registry.h"
#include "game/capture/screenshot_manager.h"
#include "game/pixelart/cell_events.h"
#include "game/pixelart/paint_order.h"
#include "game/pixelart/painting_script.h"
#include "game/pixelart/texture_list_new.h"
#include "game/pixelart/textwritten.h"

namespace glim {

namespace {

/// The layer and its version as last written: a save of unchanged paint is skipped. Held weakly,
/// so a later picture's layer made where a freed one was is never taken for it.
std::weak_ptr<const Texture2D> savedLayer;
std::uint64_t savedVersion = 0;

}  // namespace

bool ProgressKeeper::saveLayer(const std::shared_ptr<const Texture2D>& layer) {
    if (!layer) return false;
    const bool saved = ScreenshotManager::SaveTempImage(
        layer.get(), std::to_string(TextureListNew::selectedimage) + "grey", "png",
        TextureListNew::selectedCategory);
    if (!saved) return false;
    // The order goes with the layer it belongs to, never ahead of it.
    PaintOrder::current().save();
    savedLayer = layer;
    savedVersion = layer->version();
    return true;
}

void ProgressKeeper::onEnable() {
    CellEvents::follow<&ProgressKeeper::onPainted, &ProgressKeeper::onUnpainted>(*this, true);
}

void ProgressKeeper::onDisable() {
    CellEvents::follow<&ProgressKeeper::onPainted, &ProgressKeeper::onUnpainted>(*this, false);
}

void ProgressKeeper::onPainted(std::size_t, Color32) {
    changed_ = true;
    quiet_ = 0;
}

void ProgressKeeper::onUnpainted(std::size_t) {
    changed_ = true;
    quiet_ = 0;
}

std::shared_ptr<const Texture2D> ProgressKeeper::layer() {
    if (!painting_) painting_ = GameObject::findObjectOfType<PaintingScript>();
    PaintingScript* painting = painting_.get();
    return painting ? painting->fillTexture : nullptr;
}

bool ProgressKeeper::unsaved() {
    if (!changed_) return false;
    const std::shared_ptr<const Texture2D> t = layer();
    return t && !(t == savedLayer.lock() && t->version() == savedVersion);
}

void ProgressKeeper::update() {
    if (!unsaved()) return;
    // Not under a finger still painting: the stroke is written whole once it is done.
    if (Runtime::current().input().pointerHeld()) {
        quiet_ = 0;
        return;
    }
    quiet_ += Time::unscaledDeltaTime();
    if (quiet_ >= QuietSeconds) saveNow();
}

void ProgressKeeper::onDestroy() {
    if (unsaved()) saveNow();
}

void ProgressKeeper::saveNow() {
    quiet_ = 0;
    const std::shared_ptr<const Texture2D> t = layer();
    if (!t) return;
    if (saveLayer(t)) {
        changed_ = false;
        log::info("ProgressKeeper: paint written, {}::{} painted", textwritten::correctColors,
                  textwritten::TotalColorsPixels);
        return;
    }
    // The paint stays on the board; tried again a while later (and on the way out).
    quiet_ = -RetrySeconds;
    log::warning("ProgressKeeper: the paint could not be written; trying again in {} s",
                 RetrySeconds + QuietSeconds);
}

void ProgressKeeper::describe(TypeBuilder<ProgressKeeper>&) {}

GLIM_REGISTER(ProgressKeeper);

}  // namespace glim
