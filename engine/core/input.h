// Input state of the frame: touches, the primary pointer, keys and named axes.
// Front ends (window, headless script, tests) feed events; the runtime latches them per frame.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace glim {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       ///< logical screen pixels, origin bottom left
    Vec2 deltaPosition;  ///< movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, A, Space, Return, Up, Down, Left, Right, Unknown };

Key keyFromName(std::string_view name);
const char* keyName(Key key);

class Input {
  public:
    // Queries of the current frame (what game code reads).
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_[static_cast<std::size_t>(index)]; }
    const std::vector<Touch>& touches() const { return touches_; }
    bool touchSupported() const { return touchSupported_; }
    void setTouchSupported(bool on) { touchSupported_ = on; }

    Vec2 pointerPosition() const { return pointer_; }
    bool pointerDown() const { return pointerDown_; }  ///< pressed this frame
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerUp() const { return pointerUp_; }  ///< released this frame

    bool keyDown(Key k) const { return keysDown_.count(k) != 0; }
    bool keyHeld(Key k) const { return keysHeld_.count(k) != 0; }
    bool keyUp(Key k) const { return keysUp_.count(k) != 0; }
    /// Takes this frame's press of `k` away from everything read after: what handled it first
    /// (a full-screen advert closing on the back key) keeps the game from acting on it as well.
    void consumeKeyDown(Key k) { keysDown_.erase(k); }

    /// "Vertical" (arrow keys, -1..1) and "Mouse ScrollWheel" (wheel steps this frame, 0.1 each).
    float axis(std::string_view name) const;

    // Events from the front end, applied at the next frame's start.
    void feedPointerDown(int fingerId, Vec2 pos);
    void feedPointerMove(int fingerId, Vec2 pos);
    void feedPointerUp(int fingerId, Vec2 pos);
    void feedKeyDown(Key k);
    void feedKeyUp(Key k);
    /// A press and release within one frame (the back key from a script).
    void feedKeyTap(Key k);
    void feedScroll(float steps);

    /// Latches fed events into this frame's state (step 1 of the frame).
    void beginFrame();

  private:
    struct Event {
        enum Kind { Down, Move, Up, KeyDown, KeyUp, KeyTap, Scroll } kind;
        int finger = 0;
        Vec2 pos;
        Key key = Key::Unknown;
        float amount = 0;
    };
    struct Finger {
        int id;
        Vec2 pos;
        Vec2 lastFramePos;
        bool began = false, ended = false, moved = false;
    };
    std::vector<Event> queue_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::set<Key> keysHeld_, keysDown_, keysUp_;
    std::vector<Key> pendingRelease_;
    Vec2 pointer_;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    bool touchSupported_ = true;
    float scroll_ = 0;
};

}  // namespace glim
