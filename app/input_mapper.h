// InputMapper: SDL mouse, touch, wheel and key events fed to the engine's Input as touches with
// small finger ids (the mouse is finger 0), in logical screen pixels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/screen_fit.h"
#include "engine/core/input.h"

namespace glim::app {

/// The engine key for an SDL key (Escape and Android's back key are both Escape).
glim::Key keyFromSdl(SDL_Keycode key);

class InputMapper {
  public:
    /// The window's size in the units of mouse events (points), for mouse and touch mapping.
    void setWindowSize(int width, int height, int logicalWidth, int logicalHeight);
    const ScreenFit& fit() const { return fit_; }

    /// Feeds the event to `input` when it is pointer, touch, wheel or key input; false otherwise.
    bool handle(const SDL_Event& event, Input& input);
    /// Lifts every finger and key that is down (the window lost focus: their ups will not come).
    void releaseAll(Input& input);

    int fingersDown() const;

  private:
    struct Slot {
        bool used = false;
        bool mouse = false;
        SDL_FingerID finger = 0;
        Vec2 last;
    };
    std::optional<int> slotOf(bool mouse, SDL_FingerID finger) const;
    int claimSlot(bool mouse, SDL_FingerID finger);
    void down(bool mouse, SDL_FingerID finger, Vec2 window, Input& input);
    void move(bool mouse, SDL_FingerID finger, Vec2 window, Input& input);
    void up(bool mouse, SDL_FingerID finger, Vec2 window, Input& input);

    ScreenFit fit_;
    std::vector<Slot> slots_;
    std::vector<glim::Key> keysHeld_;
};

}  // namespace glim::app
