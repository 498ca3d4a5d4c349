// The engine's frame maps as the SDL submitter uses them: SDL's points and rectangles are laid
// out as the engine's frame points, boxes and rectangles.
#pragma once

#include <SDL.h>

#include <cstddef>

#include "engine/gfx/frame_view.h"

namespace glim::app {

using glim::overlaps;
using glim::Projector;
using glim::ScreenMap;

inline SDL_Rect sdlRect(const FrameRect& r) {
    return {r.x, r.y, r.w, r.h};
}
inline FrameRect frameRect(const SDL_Rect& r) {
    return {r.x, r.y, r.w, r.h};
}
inline SDL_FPoint sdlPoint(const FramePoint& p) {
    return {p.x, p.y};
}

}  // namespace glim::app
