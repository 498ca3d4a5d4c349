// ProgressKeeper: writes the paint layer (and its paint order) a moment after the paint stops
// changing, on the writer's thread, and on the way out, waiting, if anything is still unwritten.
#include "game/pixelart/progress_keeper.h"

#include <algorithm>
#include <optional>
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
#include "game/pixelart/progress_writer.h"
#include "game/pixelart/texture_list_new.h"
#include "game/pixelart/textwritten.h"

namespace glim {

namespace {

/// The layer and its version as last handed to the writer, and that save's ticket: a save of
/// unchanged paint is skipped. Held weakly, so a later picture's layer made where a freed one
/// was is never taken for it.
std::weak_ptr<const Texture2D> savedLayer;
std::uint64_t savedVersion = 0;
std::uint64_t savedTicket = 0;

std::uint64_t submit(const std::shared_ptr<const Texture2D>& layer) {
    if (!layer || layer->width() <= 0 || layer->height() <= 0) return 0;
    std::optional<std::filesystem::path> file =
        ScreenshotManager::TempImagePath(std::to_string(TextureListNew::selectedimage) + "grey",
                                         "png", TextureListNew::selectedCategory);
    if (!file) return 0;
    ProgressWriter::Save save{*file, layer->getPixels32(), layer->width(), layer->height(), {}, {}};
    if (std::optional<PaintOrder::Snapshot> order = PaintOrder::current().toSave()) {
        save.orderFile = std::move(order->file);
        save.orderText = std::move(order->text);
    }
    savedTicket = ProgressWriter::current().submit(std::move(save));
    savedLayer = layer;
    savedVersion = layer->version();
    return savedTicket;
}

/// The save `ticket` failed: unless a newer one is on its way, the paint counts as unwritten.
void forgetSave(std::uint64_t ticket) {
    if (ticket == savedTicket) savedLayer.reset();
}

}  // namespace

bool ProgressKeeper::saveLayer(const std::shared_ptr<const Texture2D>& layer) {
    const std::uint64_t ticket = submit(layer);
    if (ticket == 0) return false;
    const bool saved = ProgressWriter::current().wait(ticket);
    if (!saved) forgetSave(ticket);
    return saved;
}

std::uint64_t ProgressKeeper::saveLayerSoon(const std::shared_ptr<const Texture2D>& layer) {
    return submit(layer);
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

void ProgressKeeper::collect() {
    if (pending_ == 0) return;
    std::optional<bool> done = ProgressWriter::current().take(pending_);
    if (!done) return;
    if (*done) {
        log::info("ProgressKeeper: paint written, {}", pendingCount_);
    } else {
        forgetSave(pending_);
        failed();
    }
    pending_ = 0;
}

void ProgressKeeper::failed() {
    // The paint stays on the board; tried again a while later (and on the way out).
    changed_ = true;
    holdOff_ = RetrySeconds;
    log::warning("ProgressKeeper: the paint could not be written; trying again in {} s",
                 RetrySeconds);
}

void ProgressKeeper::update() {
    collect();
    const float dt = Time::unscaledDeltaTime();
    holdOff_ = std::max(0.0f, holdOff_ - dt);
    if (!unsaved()) {
        waiting_ = quiet_ = 0;
        return;
    }
    waiting_ += dt;
    // Not under a finger still painting: a stroke is written whole once it is done, unless it
    // goes on for long.
    if (Runtime::current().input().pointerHeld())
        quiet_ = 0;
    else
        quiet_ += dt;
    if (holdOff_ > 0) return;
    if (quiet_ >= QuietSeconds || waiting_ >= LongestSeconds) saveSoon();
}

void ProgressKeeper::onDestroy() {
    collect();
    if (unsaved()) {
        if (const std::uint64_t ticket = saveLayerSoon(layer())) pending_ = ticket;
        pendingCount_ = "on the way out";
    }
    // The game may be closing: nothing asked for is left half done behind it.
    ProgressWriter::current().finish();
    collect();
}

void ProgressKeeper::saveSoon() {
    quiet_ = waiting_ = 0;
    holdOff_ = SpacingSeconds;
    const std::uint64_t ticket = saveLayerSoon(layer());
    if (ticket == 0) {
        failed();
        return;
    }
    changed_ = false;
    pending_ = ticket;
    pendingCount_ = std::to_string(textwritten::correctColors) +
                    "::" + std::to_string(textwritten::TotalColorsPixels) + " painted";
}

void ProgressKeeper::describe(TypeBuilder<ProgressKeeper>&) {}

GLIM_REGISTER(ProgressKeeper);

}  // namespace glim
