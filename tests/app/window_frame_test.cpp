// The logical frame scaled into the window, also while the frame texture is still the target (as
// the scene renderer leaves it after a frame).
#include "app/window_frame.h"

#include <gtest/gtest.h>

#include <memory>

namespace glim::app {
namespace {

struct SurfaceWindow {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{nullptr, &SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{nullptr,
                                                                           &SDL_DestroyRenderer};
    SurfaceWindow(int w, int h) {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
    }
    /// The window's pixel at (x, y), origin top left, as 0xRRGGBB.
    Uint32 pixel(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return (Uint32{p[0]} << 16) | (Uint32{p[1]} << 8) | p[2];
    }
};

TEST(WindowFrame, TheFrameIsScaledIntoTheWindowWithBars) {
    // A window of another shape than the frame: 600 x 960 holds a 540 x 960 picture between bars.
    SurfaceWindow window(600, 960);
    ASSERT_TRUE(window.renderer);
    SDL_Renderer* r = window.renderer.get();
    std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> frame(
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1080, 1920),
        &SDL_DestroyTexture);
    ASSERT_TRUE(frame);
    // Left half red, right half blue; the frame stays the target, as after a drawn frame.
    SDL_SetRenderTarget(r, frame.get());
    SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_Rect right{540, 0, 540, 1920};
    SDL_SetRenderDrawColor(r, 0, 0, 255, 255);
    SDL_RenderFillRect(r, &right);

    drawFrameToWindow(r, frame.get(), 1080, 1920);
    SDL_RenderFlush(r);
    EXPECT_EQ(SDL_GetRenderTarget(r), nullptr);
    EXPECT_EQ(window.pixel(10, 480), 0x000000u) << "left bar";
    EXPECT_EQ(window.pixel(100, 480), 0xff0000u);
    EXPECT_EQ(window.pixel(400, 480), 0x0000ffu) << "the frame's right half, scaled down";
    EXPECT_EQ(window.pixel(560, 900), 0x0000ffu);
    EXPECT_EQ(window.pixel(590, 480), 0x000000u) << "right bar";

    // No frame: the window is black.
    drawFrameToWindow(r, nullptr, 1080, 1920);
    SDL_RenderFlush(r);
    EXPECT_EQ(window.pixel(300, 480), 0x000000u);
}

}  // namespace
}  // namespace glim::app
