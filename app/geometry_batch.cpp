// Batching triangles by texture for SDL_RenderGeometry.
#include "app/geometry_batch.h"

#include <algorithm>
#include <cmath>

namespace glim::app {

void GeometryBatch::setTexture(SDL_Texture* texture) {
    // Asking for the same texture again keeps the batch growing.
    if (texture == texture_) return;
    // What is queued belongs to the old texture, so it must be drawn before `texture_` changes.
    flush();
    texture_ = texture;
}

void GeometryBatch::quad(const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4], SDL_Color c) {
    const SDL_Color cs[4] = {c, c, c, c};
    quad(p, uv, cs);
}

// Corners go round the quad, so 0-1-2 and 0-2-3 share a diagonal. Indices count from the vertices
// already queued: with 8 of them, the new ones are 8, 9, 10, 8, 10, 11.
void GeometryBatch::quad(const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4],
                         const SDL_Color (&c)[4]) {
    if (texture_ && mirroredRect(p, uv, c[0])) return;
    int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({p[i], c[i], uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    triangles_ += 2;
}

// Returns true when the quad has been dealt with here, false when the caller should queue it as
// triangles.
bool GeometryBatch::mirroredRect(const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4], SDL_Color c) {
    // SDL 2.26's software renderer turns axis-aligned textured quads into copies, and reads
    // outside the texture when the copy is mirrored; such quads are copied here instead.
    bool axisAligned = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x;
    if (!axisAligned) return false;
    // A negative product means position and texture run opposite ways, as with x from 0 to 10
    // while u goes from 1 to 0. If both are reversed the product is positive and nothing is
    // mirrored.
    bool flipX = (p[1].x - p[0].x) * (uv[1].x - uv[0].x) < 0;
    bool flipY = (p[3].y - p[0].y) * (uv[3].y - uv[0].y) < 0;
    if (!flipX && !flipY) return false;
    // Texture coordinates that are turned or skewed against the quad can't be expressed as a flip.
    if (uv[0].y != uv[1].y || uv[0].x != uv[3].x) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture_, nullptr, nullptr, &tw, &th);
    float u0 = std::min(uv[0].x, uv[1].x), u1 = std::max(uv[0].x, uv[1].x);
    float v0 = std::min(uv[0].y, uv[3].y), v1 = std::max(uv[0].y, uv[3].y);
    SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))),
                 static_cast<int>(std::lround(v0 * static_cast<float>(th))), 0, 0};
    // The size is the difference of two rounded edges, so neighbouring regions meet without a gap.
    // On a 64-pixel texture, u from 0.25 to 0.5 gives x 16 and width 16.
    src.w = static_cast<int>(std::lround(u1 * static_cast<float>(tw))) - src.x;
    src.h = static_cast<int>(std::lround(v1 * static_cast<float>(th))) - src.y;
    // An area that rounds to no pixels counts as dealt with; false would send it back to the
    // triangle path.
    if (src.w <= 0 || src.h <= 0) return true;
    float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
    float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    // Flipped relative to the screen: texture v grows downwards when the quad is upright.
    int flip = 0;
    if (flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (flipY) flip |= SDL_FLIP_VERTICAL;
    // Triangles queued earlier must reach the renderer first, or this copy would end up beneath
    // them.
    flush();
    SDL_SetTextureColorMod(texture_, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture_, c.a);
    SDL_RenderCopyExF(renderer_, texture_, &src, &dst, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    // The tint is stored in the texture itself, so it is put back to neutral to keep it off later
    // copies.
    SDL_SetTextureColorMod(texture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture_, 255);
    ++calls_;
    return true;
}

// Joins the batch under the current texture, so call setTexture first.
void GeometryBatch::triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    int base = static_cast<int>(vertices_.size());
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    for (int i = 0; i < 3; ++i) indices_.push_back(base + i);
    ++triangles_;
}

// Queued triangles reach the renderer only through here, so a frame's drawing has to end with this
// call. An empty batch returns early and doesn't add to `calls_`.
void GeometryBatch::flush() {
    if (indices_.empty()) return;
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++calls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace glim::app
