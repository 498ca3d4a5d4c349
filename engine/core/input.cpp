// Turning fed events into one frame's touches, pointer, keys and axes.
#include "engine/core/input.h"

#include <algorithm>
#include <cctype>

namespace glim {

namespace {
// Turns queued front-end events into one consistent snapshot per frame. The feed functions just
// append to queue_, so queries don't change until beginFrame() replays the queue in arrival order.
// Fingers and held keys persist from frame to frame, while down, up and scroll results are rebuilt
// at each call. Finger 0 also drives the single pointer, so mouse-style code and touch code see
// the same press.
struct KeyNameEntry {
    Key key;
    const char* name;
};
constexpr KeyNameEntry KeyNames[] = {
    {Key::Escape, "Escape"}, {Key::A, "A"},       {Key::Space, "Space"}, {Key::Return, "Return"},
    {Key::Up, "Up"},         {Key::Down, "Down"}, {Key::Left, "Left"},   {Key::Right, "Right"},
};

// The size test comes first because std::equal reads b for the whole length of a. The casts are
// needed since std::tolower is undefined for negative char values.
bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

// Ignores case, so "escape", "ESCAPE" and "back" all give Key::Escape.
Key keyFromName(std::string_view name) {
    for (auto& e : KeyNames)
        if (sameLetters(e.name, name)) return e.key;
    // The device back key arrives as Escape.
    if (sameLetters("Back", name)) return Key::Escape;
    return Key::Unknown;
}

const char* keyName(Key key) {
    for (auto& e : KeyNames)
        if (e.key == key) return e.name;
    return "Unknown";
}

// Names are matched exactly, case included, and an unknown one reads 0. Up and Down held together
// cancel out to 0.
float Input::axis(std::string_view name) const {
    if (name == "Vertical") {
        float v = 0;
        if (keyHeld(Key::Up)) v += 1;
        if (keyHeld(Key::Down)) v -= 1;
        return v;
    }
    if (name == "Mouse ScrollWheel") return scroll_;
    return 0;
}

void Input::feedPointerDown(int finger, Vec2 pos) { queue_.push_back({Event::Down, finger, pos}); }
void Input::feedPointerMove(int finger, Vec2 pos) { queue_.push_back({Event::Move, finger, pos}); }
void Input::feedPointerUp(int finger, Vec2 pos) { queue_.push_back({Event::Up, finger, pos}); }
void Input::feedKeyDown(Key k) { queue_.push_back({Event::KeyDown, 0, {}, k}); }
void Input::feedKeyUp(Key k) { queue_.push_back({Event::KeyUp, 0, {}, k}); }
void Input::feedKeyTap(Key k) { queue_.push_back({Event::KeyTap, 0, {}, k}); }
void Input::feedScroll(float steps) { queue_.push_back({Event::Scroll, 0, {}, Key::Unknown, steps}); }

void Input::beginFrame() {
    // Fingers that ended last frame are gone now.
    std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
    // Must run before the queue is replayed: lastFramePos has to keep last frame's position for
    // the delta computed below.
    for (auto& f : fingers_) {
        f.began = f.moved = false;
        f.lastFramePos = f.pos;
    }
    keysDown_.clear();
    keysUp_.clear();
    // A tap's release is delayed to here, one frame after its press, so keyHeld() is true for the
    // tap's frame and keyUp() for the next.
    for (Key k : pendingRelease_) {
        keysHeld_.erase(k);
        keysUp_.insert(k);
    }
    pendingRelease_.clear();
    scroll_ = 0;

    // Skips ended fingers, so an Up followed by a Down of the same id in one queue starts a second
    // entry rather than reviving the first. The pointer is valid only until fingers_ grows.
    auto findFinger = [&](int id) -> Finger* {
        for (auto& f : fingers_)
            if (f.id == id && !f.ended) return &f;
        return nullptr;
    };
    for (const Event& e : queue_) {
        switch (e.kind) {
            case Event::Down: {
                // A repeated Down for a finger already on screen updates its position without
                // reporting a new press.
                if (Finger* f = findFinger(e.finger)) {
                    f->pos = e.pos;
                    break;
                }
                fingers_.push_back({e.finger, e.pos, e.pos, true, false, false});
                break;
            }
            case Event::Move:
                if (Finger* f = findFinger(e.finger)) {
                    f->pos = e.pos;
                    f->moved = true;
                } else if (e.finger == 0) {
                    pointer_ = e.pos;  // hover: the pointer moves with no button held
                }
                break;
            case Event::Up:
                if (Finger* f = findFinger(e.finger)) {
                    f->pos = e.pos;
                    f->ended = true;
                }
                break;
            case Event::KeyDown:
                // Key repeat from the front end sends KeyDown again while the key is held; only
                // the first counts as a press.
                if (!keysHeld_.count(e.key)) keysDown_.insert(e.key);
                keysHeld_.insert(e.key);
                break;
            case Event::KeyUp:
                // A release of a key that isn't held is ignored. Down and up in one queue leave
                // both keyDown() and keyUp() true, with keyHeld() false.
                if (keysHeld_.erase(e.key)) keysUp_.insert(e.key);
                break;
            case Event::KeyTap:
                keysDown_.insert(e.key);
                keysHeld_.insert(e.key);
                pendingRelease_.push_back(e.key);
                break;
            // Several scroll events in a frame add up: steps of 2 and 1 give 0.3.
            case Event::Scroll: scroll_ += e.amount * 0.1f; break;
        }
    }
    queue_.clear();

    touches_.clear();
    bool wasHeld = pointerHeld_;
    pointerDown_ = pointerUp_ = false;
    pointerHeld_ = false;
    for (auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.pos;
        t.deltaPosition = f.began ? Vec2{} : f.pos - f.lastFramePos;
        if (f.began && f.ended) {
            t.phase = TouchPhase::Ended;  // a tap within one frame still shows as ended
        } else if (f.began) {
            t.phase = TouchPhase::Began;
        } else if (f.ended) {
            t.phase = TouchPhase::Ended;
        } else {
            // A finger that moved away and came back within the frame has a zero delta and counts
            // as Stationary.
            t.phase = (f.moved && !(t.deltaPosition == Vec2{})) ? TouchPhase::Moved
                                                                 : TouchPhase::Stationary;
        }
        touches_.push_back(t);
        if (f.id == 0) {
            pointer_ = f.pos;
            if (f.began) pointerDown_ = true;
            if (f.ended) pointerUp_ = true;
            // With two entries for finger 0, the later one decides: released and pressed again in
            // one frame gives up, down and held all true.
            pointerHeld_ = !f.ended;
        }
    }
    if (wasHeld && !pointerHeld_ && !pointerUp_) pointerUp_ = true;
}

}  // namespace glim
