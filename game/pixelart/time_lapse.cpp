// TimeLapse: the replay on the board and the saved animation, from one reel.
#include "game/pixelart/time_lapse.h"

#include "engine/core/log.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/meta/type_registry.h"
#include "engine/services/gallery.h"
#include "engine/services/services.h"
#include "engine/ui/text.h"
#include "game/capture/screenshot_manager.h"
#include "game/common/gallery_album.h"
#include "game/pixelart/paint_order.h"
#include "game/pixelart/texture_list_new.h"
#include "game/pixelart/textwritten.h"
#include "game/pixelart/time_lapse_reel.h"

namespace glim {

SpriteRenderer* TimeLapse::paintLayer() const {
    GameObject* board = ImageBoard.get();
    GameObject* layer = board ? board->child(1) : nullptr;
    return layer ? layer->getComponent<SpriteRenderer>() : nullptr;
}

std::shared_ptr<const TimeLapseReel> TimeLapse::reel() const {
    SpriteRenderer* layer = paintLayer();
    if (!layer || !layer->sprite || !layer->sprite->texture()) return nullptr;
    // While the replay plays the board shows its own texture; the paint layer is put aside.
    const Texture2D& painted = playing_ && layerSprite_ && layerSprite_->texture()
                                   ? *layerSprite_->texture()
                                   : *layer->sprite->texture();
    return std::make_shared<const TimeLapseReel>(painted.getPixels32(), painted.width(),
                                                 painted.height(), PaintOrder::current().cells());
}

void TimeLapse::PlayTimeLapse() {
    if (playing_) return;
    if (textwritten::TotalColorsPixels == 0 ||
        textwritten::correctColors != textwritten::TotalColorsPixels) {
        log::info("TimeLapse: the picture is not finished yet");
        return;
    }
    std::shared_ptr<const TimeLapseReel> frames = reel();
    if (!frames || frames->width() == 0) {
        log::warning("TimeLapse: no paint layer on the board to replay");
        return;
    }
    // Encoded beside the replay, on a thread of its own: the frames are the reel's, which
    // nothing changes once it is made.
    if (!saved_ && !encoding_.valid()) {
        encodingFrames_ = frames->frameCount();
        encoding_ = std::async(std::launch::async, [frames] { return frames->encodeWebP(Effort); });
    }
    startRoutine(replay(std::move(frames)));
}

void TimeLapse::finishSave() {
    if (!encoding_.valid()) return;
    std::vector<std::uint8_t> webp = encoding_.get();
    bool ok = false;
    const std::string name = "timelapse_" + ScreenshotManager::timeStamp() + ".webp";
    if (Gallery* gallery = Services::find<Gallery>(); !gallery)
        log::warning("TimeLapse: there is no gallery to save the time-lapse to");
    else if (webp.empty())
        log::warning("TimeLapse: the time-lapse could not be encoded");
    else if (!gallery->saveImage(webp, GalleryAlbum, name))
        log::warning("TimeLapse: the gallery did not take {}", name);
    else
        ok = true;
    if (ok)
        log::info("TimeLapse: saved {} ({} frames, {} bytes)", name, encodingFrames_, webp.size());
    // A failed save is tried again on the next press.
    saved_ = ok;
    if (Text* note = SavedNote.get()) {
        note->text = ok ? SavedText : NotSavedText;
        note->gameObject().setActive(true);
    }
}

Routine TimeLapse::replay(std::shared_ptr<const TimeLapseReel> reel) {
    SpriteRenderer* layer = paintLayer();
    if (!layer) co_return;
    playing_ = true;
    // The replay has its own texture: the paint layer, which a save writes, is left as it is.
    auto screen = Texture2D::create(reel->width(), reel->height(), Color::white(), "time-lapse");
    layerSprite_ = layer->sprite;
    replaySprite_ = TextureListNew::layerSprite(screen);
    layer->sprite = replaySprite_;
    for (int k = 0; k < reel->frameCount(); ++k) {
        screen->setPixels32(reel->frame(k));
        screen->apply();
        co_await waitSeconds(static_cast<float>(reel->durationMs(k)) / 1000.0f);
    }
    giveBack();
    // The encode has had the whole replay; it is nearly always done by now.
    finishSave();
}

void TimeLapse::giveBack() {
    SpriteRenderer* layer = paintLayer();
    if (layer && replaySprite_ && layer->sprite == replaySprite_) layer->sprite = layerSprite_;
    layerSprite_.reset();
    replaySprite_.reset();
    playing_ = false;
}

void TimeLapse::onDisable() {
    giveBack();
    // Leaving halfway through still saves what was asked for.
    finishSave();
}

void TimeLapse::onDestroy() {
    finishSave();
}

void TimeLapse::describe(TypeBuilder<TimeLapse>& t) {
    t.field("ImageBoard", &TimeLapse::ImageBoard)
        .field("SavedNote", &TimeLapse::SavedNote)
        .method("PlayTimeLapse", &TimeLapse::PlayTimeLapse);
}

GLIM_REGISTER(TimeLapse);

}  // namespace glim
