// MakeUp: saving the look to the gallery and sharing it, both captured without the UI canvas and
// the salon tools.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/texture2d.h"
#include "engine/services/gallery.h"
#include "engine/services/screen_capture.h"
#include "engine/services/services.h"
#include "game/capture/screenshot_manager.h"
#include "game/capture/test.h"
#include "game/common/gallery_album.h"
#include "game/common/global_values.h"
#include "game/makeup/make_up.h"

namespace glim {

bool MakeUp::captureScreen() {
    ss.reset();
    ScreenCapture* capture = Services::find<ScreenCapture>();
    if (!capture) {
        log::warning("MakeUp: the screen cannot be read here");
        return false;
    }
    ss = capture->capture({0, 0, Screen::width(), Screen::height()});
    if (!ss) log::warning("MakeUp: the screen could not be read");
    return ss != nullptr;
}

void MakeUp::hideForCapture() {
    if (GameObject* c = cnvasForDisable.get()) c->setActive(false);
    // With an item panel open the brush cup or the lens case stands beside her: salon tools,
    // not part of the look. A second tap before they come back must not forget they were shown.
    if (GameObject* plate = eyeBallPlate.get(); plate && plate->activeSelf()) {
        plate->setActive(false);
        plateHiddenForCapture_ = true;
    }
    ScreenshotManager::keepAdvertsOutOfCapture();
}

void MakeUp::showAfterCapture() {
    if (GameObject* c = cnvasForDisable.get()) c->setActive(true);
    if (!plateHiddenForCapture_) return;
    plateHiddenForCapture_ = false;
    // Only make-up mode shows the plate; a switch to dress-up meanwhile keeps it hidden.
    if (GameObject* plate = eyeBallPlate.get(); plate && GlobalValues::selectedSceneToUse != 1)
        plate->setActive(true);
}

void MakeUp::SaveSS() {
    playButtonClick();
    hideForCapture();
    lookSaved_ = false;
    startRoutine(SaveLook());
    invoke("ShowToast", 0.2f);
}

Routine MakeUp::SaveLook() {
    // The frame in which the canvas was hidden is drawn by now.
    co_await waitEndOfFrame();
    if (!captureScreen()) co_return;
    Gallery* gallery = Services::find<Gallery>();
    if (!gallery) {
        log::warning("MakeUp: there is no gallery to save the look to");
        co_return;
    }
    const std::string name = "img_" + ScreenshotManager::timeStamp() + ".png";
    lookSaved_ = gallery->saveImage(ss->encodeToPNG(), GalleryAlbum, name);
    if (!lookSaved_) log::warning("MakeUp: the gallery did not take {}", name);
}

void MakeUp::ShareSS() {
    playButtonClick();
    hideForCapture();
    startRoutine(ShareLook());
    invoke("CanvasUseable", 0.2f);
}

Routine MakeUp::ShareLook() {
    co_await waitEndOfFrame();
    captureScreen();
    GameObject* host = Camera::main() ? &Camera::main()->gameObject() : &gameObject();
    Test* share = host->getComponent<Test>();
    if (!share) share = getComponent<Test>();
    if (!share) {
        log::warning("MakeUp: there is nothing on the main camera to share the look with");
        co_return;
    }
    share->ShareScreenshotWithText(ss);
}

}  // namespace glim
