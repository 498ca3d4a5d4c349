// Mapping SDL input events to the engine's touches, pointer, wheel and keys.
#include "app/input_mapper.h"

#include <algorithm>

namespace glim::app {

// Turns SDL mouse, touch, wheel and key events into calls on the engine's Input. handle() sorts
// events by type and sends presses, moves and lifts through down(), move() and up(), which convert
// window positions to logical ones with the current fit. A press claims a slot whose index is the
// finger id the engine sees, and later events of that pointer are matched to it until it lifts.
// Held slots and keys are remembered so releaseAll() can end them all. setWindowSize() has to come
// first, as both the mapping and the scaling of touches rest on it.
glim::Key keyFromSdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_a:
            return Key::A;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        default:
            return Key::Unknown;
    }
}

void InputMapper::setWindowSize(int width, int height, int logicalWidth, int logicalHeight) {
    fit_ = ScreenFit::compute(logicalWidth, logicalHeight, width, height);
}

// There is one mouse, so its slot is found by the flag alone. Touches must match by finger id as
// well, and a touch with id 0 is not taken for the mouse.
std::optional<int> InputMapper::slotOf(bool mouse, SDL_FingerID finger) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.used && s.mouse == mouse && (mouse || s.finger == finger)) return static_cast<int>(i);
    }
    return std::nullopt;
}

int InputMapper::claimSlot(bool mouse, SDL_FingerID finger) {
    // The lowest free id, so the first finger down is 0 like the mouse.
    std::size_t i = 0;
    while (i < slots_.size() && slots_[i].used) ++i;
    // Slots are reused but not erased, because their index is the id the engine knows. With 0, 1
    // and 2 down, lifting 1 gives the next press id 1 and leaves 2 as it was.
    if (i == slots_.size()) slots_.emplace_back();
    slots_[i] = Slot{true, mouse, finger, {}};
    return static_cast<int>(i);
}

// An ignored press claims no slot, so its later moves and lift find none and are dropped too. A
// second press from a pointer already down is also ignored.
void InputMapper::down(bool mouse, SDL_FingerID finger, Vec2 window, Input& input) {
    Vec2 p = fit_.toLogical(window.x, window.y);
    // A press on the bars beside the screen touches nothing.
    if (!fit_.insideScreen(p) || slotOf(mouse, finger)) return;
    int id = claimSlot(mouse, finger);
    slots_[static_cast<std::size_t>(id)].last = p;
    input.feedPointerDown(id, p);
}

void InputMapper::move(bool mouse, SDL_FingerID finger, Vec2 window, Input& input) {
    auto id = slotOf(mouse, finger);
    if (!id) return;
    // Clamped, not dropped: a drag that runs onto the bars goes on along the screen's edge. Mouse
    // motion with no button held has no slot and was left out above.
    Vec2 p = fit_.clampToScreen(fit_.toLogical(window.x, window.y));
    slots_[static_cast<std::size_t>(*id)].last = p;
    input.feedPointerMove(*id, p);
}

void InputMapper::up(bool mouse, SDL_FingerID finger, Vec2 window, Input& input) {
    auto id = slotOf(mouse, finger);
    if (!id) return;
    Vec2 p = fit_.clampToScreen(fit_.toLogical(window.x, window.y));
    slots_[static_cast<std::size_t>(*id)].used = false;
    input.feedPointerUp(*id, p);
}

// True means the event is of a kind handled here, even when nothing was fed, as for a right click
// or a key with no mapping.
bool InputMapper::handle(const SDL_Event& e, Input& input) {
    float ow = static_cast<float>(fit_.outputWidth), oh = static_cast<float>(fit_.outputHeight);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as finger events; SDL's mouse copies of them would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            down(true, 0, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, input);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            move(true, 0, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, input);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            up(true, 0, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, input);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL's touch copies of mouse events: the mouse is already handled.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            // SDL gives touch positions as fractions of the window, so they are scaled to the
            // units of mouse events: 0.5 in a window 800 wide is 400.
            Vec2 w{e.tfinger.x * ow, e.tfinger.y * oh};
            if (e.type == SDL_FINGERDOWN)
                down(false, e.tfinger.fingerId, w, input);
            else if (e.type == SDL_FINGERMOTION)
                move(false, e.tfinger.fingerId, w, input);
            else
                up(false, e.tfinger.fingerId, w, input);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            float steps = e.wheel.preciseY;
            // SDL reports a flipped wheel with the opposite sign; negating it gives both settings
            // the same direction.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            if (steps != 0) input.feedScroll(steps);
            return true;
        }
        case SDL_KEYDOWN: {
            Key k = keyFromSdl(e.key.keysym.sym);
            if (k == Key::Unknown || e.key.repeat) return true;
            // Several SDL keys can share one engine key, such as Return and keypad Enter, so each
            // is listed once and releaseAll() lifts it once.
            if (std::find(keysHeld_.begin(), keysHeld_.end(), k) == keysHeld_.end())
                keysHeld_.push_back(k);
            input.feedKeyDown(k);
            return true;
        }
        case SDL_KEYUP: {
            Key k = keyFromSdl(e.key.keysym.sym);
            if (k == Key::Unknown) return true;
            std::erase(keysHeld_, k);
            input.feedKeyUp(k);
            return true;
        }
        default:
            return false;
    }
}

void InputMapper::releaseAll(Input& input) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].used) continue;
        // Freed here, so if the real lift does arrive later it finds no slot and is not fed a
        // second time.
        slots_[i].used = false;
        input.feedPointerUp(static_cast<int>(i), slots_[i].last);
    }
    for (Key k : keysHeld_) input.feedKeyUp(k);
    keysHeld_.clear();
}

int InputMapper::fingersDown() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.used; }));
}

}  // namespace glim::app
