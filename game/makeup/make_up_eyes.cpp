// MakeUp: the lens tray and lens drags, and the eyes: blinking, held open, held closed.
#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/gfx/sprite.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/makeup/brush_movement.h"
#include "game/makeup/make_up.h"
#include "game/makeup/make_up_parts.h"

namespace glim {

using namespace make_up_parts;

namespace {

constexpr const char* Pulse = "LensPulse";
constexpr const char* Blink = "BlinkEyeStart";

/// The lens number in a lens button's sprite name: the digits after its first "s" ("lens3" -> 3).
/// 0 when there are none.
int lensNumber(const std::string& spriteName) {
    std::size_t first = spriteName.find('s');
    if (first == std::string::npos) return 0;
    std::size_t end = spriteName.find('s', first + 1);
    std::string piece =
        spriteName.substr(first + 1, end == std::string::npos ? end : end - first - 1);
    int k = 0;
    auto [rest, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), k);
    if (ec != std::errc() || rest != piece.data() + piece.size()) return 0;
    return k;
}

/// Seconds between idle blinks: 3 or 4, drawn afresh for each schedule.
float blinkGap() {
    return static_cast<float>(Random::range(3, 5));
}

void setCollider(GameObject* g, bool on) {
    if (!g) return;
    if (auto* c = g->getComponent<Collider2D>()) c->setEnabled(on);
}

/// Pauses or resumes the lens's pulse.
void setPulse(GameObject* lens, bool on) {
    if (!lens) return;
    for (Tween* t : lens->getComponents<Tween>())
        if (t->name() == Pulse) t->setEnabled(on);
}

void setAllActive(const std::vector<Ref<GameObject>>& items, bool on) {
    for (const auto& r : items)
        if (GameObject* g = r.get()) g->setActive(on);
}

}  // namespace

// [SECTION] choosing lenses

void MakeUp::SelectedEyeBall() {
    GameObject* pressed = EventSystem::get().currentSelectedGameObject();
    if (!pressed) {
        log::warning("MakeUp: lenses chosen without a pressed lens button; nothing changes");
        return;
    }
    // Checked before anything moves, so that a badly named button leaves the tray as it is.
    auto sprite = Picture(pressed).sprite();
    const std::string name = sprite ? sprite->name() : std::string();
    const int k = lensNumber(name);
    if (k < 1 || static_cast<std::size_t>(k) > EyeLens.size()) {
        log::warning("MakeUp: the lens button's sprite \"{}\" names no lens of the {} there are",
                     name, EyeLens.size());
        return;
    }
    eyeBall = pressed;
    setButtonsInteractable(pressed->parent(), false);

    GameObject* tray = eyeBallsBase.get();
    GameObject* offScreen = entry(brushBase, 2);
    if (!tray || !offScreen) {
        log::warning("MakeUp: the lens tray or the off-screen anchor is missing");
        setButtonsInteractable(pressed->parent(), true);
        return;
    }
    Tween::moveTo(*tray, offScreen->transform().position(),
                  {.time = 0.3f,
                   .easing = Ease::Linear,
                   .onComplete = "PutLensesOnTray",
                   .onCompleteTarget = gameObject()});
}

void MakeUp::PutLensesOnTray() {
    GameObject* button = eyeBall.get();
    auto sprite = Picture(button).sprite();
    const int k = lensNumber(sprite ? sprite->name() : std::string());
    GameObject* tray = eyeBallsBase.get();
    if (k >= 1 && static_cast<std::size_t>(k) <= EyeLens.size() && tray) {
        for (int i = 0; i < 2; ++i) {
            GameObject* lens = tray->child(i);
            if (!lens) continue;
            Picture picture(lens);
            picture.setSprite(EyeLens[static_cast<std::size_t>(k - 1)]);
            picture.setEnabled(true);
            setCollider(lens, true);
            setCollider(entry(modelEyeBalls, static_cast<std::size_t>(i)), true);
        }
    }
    GameObject* onScreen = entry(brushBase, 1);
    if (!tray || !onScreen) {
        LensesReady();
        return;
    }
    Tween::moveTo(*tray, onScreen->transform().position(),
                  {.time = 0.3f,
                   .easing = Ease::Spring,
                   .onComplete = "LensesReady",
                   .onCompleteTarget = gameObject()});
}

void MakeUp::LensesReady() {
    if (GameObject* tray = eyeBallsBase.get())
        for (int i = 0; i < 2; ++i) {
            GameObject* lens = tray->child(i);
            if (!lens) continue;
            Tween::stopByName(*lens, Pulse);
            Tween::scaleTo(
                *lens, Vec3{1.1f, 1.1f, 1.1f},
                {.time = 1, .easing = Ease::Linear, .loopType = LoopType::PingPong, .name = Pulse});
        }
    if (GameObject* button = eyeBall.get()) setButtonsInteractable(button->parent(), true);
}

// [SECTION] lens drags

void MakeUp::BeginDragEyeBall(GameObject* lens) {
    if (!lens) return;
    EyeInitialPos = lens->transform().position();
    lensHome_ = lens->transform().localPosition();
    if (GameObject* tray = eyeBallsBase.get()) {
        GameObject* other = tray->child(tray->child(0) == lens ? 1 : 0);
        if (other != lens) setBrushMovement(other, false);
    }
    setPulse(lens, false);
    Vec3 e = lens->transform().localEulerAngles();
    Tween::rotateTo(*lens, {0, e.y, e.z}, {.time = 0.3f, .easing = Ease::Linear});
    lens->transform().setLocalScale({1.1f, 1.1f, 1.1f});
    DontBlickEyes(true);
    zoomCameras(3, 0.2f);
}

void MakeUp::afterEyeBallDrag(GameObject* lens) {
    DontBlickEyes(false);
    if (!lens) return;
    lens->transform().setLocalScale({1, 1, 1});
    setBrushMovement(lens, false);
    zoomCameras(5, 0.2f);
    // Back to its place on the tray, which is EyeInitialPos unless the tray moved meanwhile (the
    // panel closed during the drag): then it goes with the tray instead of staying behind.
    Tween::moveTo(*lens, lensHome_,
                  {.time = 0.4f,
                   .easing = Ease::Linear,
                   .local = true,
                   .onComplete = "LensesDraggable",
                   .onCompleteTarget = gameObject()});
    Vec3 e = lens->transform().localEulerAngles();
    Tween::rotateTo(*lens, {-30, e.y, e.z}, {.time = 0.4f, .easing = Ease::Linear});
    setPulse(lens, true);
    startRoutine(LensBack(lens));
}

void MakeUp::LensesDraggable() {
    if (GameObject* tray = eyeBallsBase.get())
        for (int i = 0; i < 2; ++i) setBrushMovement(tray->child(i), true);
}

Routine MakeUp::LensBack(Ref<GameObject> lens) {
    co_await waitSeconds(0.5f);
    setBrushMovement(lens.get(), true);
}

// [SECTION] blinking

void MakeUp::setEyesOpen(bool open) {
    setAllActive(openEyeItems, open);
    if (GameObject* lid = entry(closeEyeItems, 0)) lid->setActive(!open);
}

void MakeUp::stopBlink() {
    // A blink half done would undo the eyes being held open or closed 0.2 s later.
    stopRoutine(blink_);
    blink_ = {};
}

void MakeUp::scheduleBlink(float first, float interval) {
    invokeRepeating(Blink, first, interval);
}

void MakeUp::BlinkEyeStart() {
    stopBlink();
    blink_ = startRoutine(blinkOnce());
}

Routine MakeUp::blinkOnce() {
    setAllActive(openEyeItems, false);
    setAllActive(closeEyeItems, true);
    co_await waitSeconds(0.2f);
    setAllActive(openEyeItems, true);
    setAllActive(closeEyeItems, false);
    blink_ = {};
}

void MakeUp::DontBlickEyes(bool isUsingLens) {
    if (isUsingLens) {
        cancelInvoke(Blink);
        stopBlink();
        setEyesOpen(true);
    } else {
        scheduleBlink(blinkGap(), 7);
    }
}

void MakeUp::ClosedEyes(bool isClosedEyes) {
    if (!isClosedEyes) {
        scheduleBlink(0.5f, blinkGap());
        return;
    }
    // Every pending call goes, but those that bring the interface back run now instead: dropped,
    // they would leave the canvas hidden or the category bar empty.
    const bool panel = isInvoking("SelectedItemPanel");
    const bool toast = isInvoking("ShowToast");
    const bool canvas = isInvoking("CanvasUseable");
    // Quick blinks cut short start again from the first next time, so a lens still blinks four.
    if (isInvoking("BlinkEyesFastly")) eyeBlinkingCount = 0;
    cancelInvoke();
    if (panel) SelectedItemPanel();
    if (toast) ShowToast();
    if (canvas) CanvasUseable();
    stopBlink();
    setEyesOpen(false);
}

void MakeUp::BlinkEyesFastly() {
    cancelInvoke(Blink);
    ++eyeBlinkingCount;
    if (eyeBlinkingCount <= 4) {
        BlinkEyeStart();
        invoke("BlinkEyesFastly", 0.3f);
        return;
    }
    scheduleBlink(1, blinkGap());
    eyeBlinkingCount = 0;
}

}  // namespace glim
