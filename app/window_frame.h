// The logical frame shown in the window: scaled to fit, with black bars where the shapes differ.
#pragma once

#include <SDL.h>

namespace glim::app {

/// Draws `frame` (a logical frame of the renderer's own, or none) into the renderer's window,
/// scaled to the largest centred area of its shape, over black; leaves the window the renderer's
/// target. Presenting is the caller's.
void drawFrameToWindow(SDL_Renderer* renderer, SDL_Texture* frame, int logicalWidth,
                       int logicalHeight);

}  // namespace glim::app
