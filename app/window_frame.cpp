// Scaling the logical frame into the window.
#include "app/window_frame.h"

#include "app/screen_fit.h"

namespace glim::app {

void drawFrameToWindow(SDL_Renderer* renderer, SDL_Texture* frame, int logicalWidth,
                       int logicalHeight) {
    // The window first: while the frame texture is the target, the output size SDL reports is
    // the frame's own, and the fit would copy it unscaled (the window showed its top left part).
    SDL_SetRenderTarget(renderer, nullptr);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    ScreenFit fit = ScreenFit::compute(logicalWidth, logicalHeight, ow, oh);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (!frame) return;
    SDL_Rect dst{fit.x, fit.y, fit.width, fit.height};
    SDL_RenderCopy(renderer, frame, nullptr, &dst);
}

}  // namespace glim::app
