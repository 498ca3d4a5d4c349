// Submitting a frame's draw list through SDL: each camera's pass (its clear, then its sprites,
// meshes, world canvases and sparkles back to front), then the overlay canvases on top.
//
// [SECTION] helpers
// [SECTION] cameras
// [SECTION] sprites, meshes, particles
// [SECTION] canvases
#include "app/renderer.h"

#include "app/tinted_blit.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/fx/particle_system.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/render/draw_list.h"
#include "engine/ui/label_grid.h"

namespace glim::app {

// [SECTION] helpers

namespace {

SDL_Color toSdl(Color c) {
    Color32 b = c.to32();
    return {b.r, b.g, b.b, b.a};
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
    return out;
}

/// Clears a rectangle of a software frame to one colour.
void fillOpaque(SDL_Surface& frame, const SDL_Rect& r, std::uint32_t pixel) {
    SDL_Rect c = intersect(r, {0, 0, frame.w, frame.h});
    if (c.w <= 0 || c.h <= 0) return;
    auto* base = static_cast<std::uint8_t*>(frame.pixels);
    if (c.x == 0 && c.w == frame.w && frame.pitch == frame.w * 4) {
        auto* p =
            reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(c.y) * frame.pitch);
        std::size_t count = static_cast<std::size_t>(c.w) * c.h;
#if defined(__SSE2__)
        std::size_t i = 0;
        for (; i < count && (reinterpret_cast<std::uintptr_t>(p + i) & 15) != 0; ++i) p[i] = pixel;
        __m128i v = _mm_set1_epi32(static_cast<int>(pixel));
        for (; i + 4 <= count; i += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(p + i), v);
        _mm_sfence();
        for (; i < count; ++i) p[i] = pixel;
#else
        std::fill_n(p, count, pixel);
#endif
        return;
    }
    for (int y = c.y; y < c.y + c.h; ++y)
        std::fill_n(
            reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * frame.pitch) +
                c.x,
            c.w, pixel);
}

/// A soft four-pointed star, white, for particles.
TexturePtr makeSparkle(SDL_Renderer* r) {
    constexpr int N = 32;
    std::vector<Color32> px(N * N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / N * 2 - 1,
                  dy = (static_cast<float>(y) + 0.5f) / N * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float core = std::max(0.0f, 1 - d * 2.2f);
            float rays = std::max(0.0f, 1 - std::fabs(dx) * 9) * std::max(0.0f, 1 - std::fabs(dy)) +
                         std::max(0.0f, 1 - std::fabs(dy) * 9) * std::max(0.0f, 1 - std::fabs(dx));
            float a = std::min(1.0f, core + rays * 0.9f);
            px[static_cast<std::size_t>(y * N + x)] = {255, 255, 255,
                                                       static_cast<std::uint8_t>(a * 255)};
        }
    TexturePtr t(SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, N, N));
    if (!t) return t;
    SDL_UpdateTexture(t.get(), nullptr, px.data(), N * 4);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    return t;
}

/// Texture coordinates SDL accepts (0..1): a repeating texture's triangle is moved back into the
/// first tile when it fits in one; anything else is clamped.
void fitUv(SDL_FPoint* uv, int n, bool repeat) {
    if (repeat) {
        float minU = uv[0].x, minV = uv[0].y, maxU = uv[0].x, maxV = uv[0].y;
        for (int i = 1; i < n; ++i) {
            minU = std::min(minU, uv[i].x);
            maxU = std::max(maxU, uv[i].x);
            minV = std::min(minV, uv[i].y);
            maxV = std::max(maxV, uv[i].y);
        }
        float tu = std::floor(minU), tv = std::floor(minV);
        if (maxU - tu <= 1.0001f && maxV - tv <= 1.0001f)
            for (int i = 0; i < n; ++i) uv[i] = {uv[i].x - tu, uv[i].y - tv};
    }
    for (int i = 0; i < n; ++i)
        uv[i] = {std::clamp(uv[i].x, 0.0f, 1.0f), std::clamp(uv[i].y, 0.0f, 1.0f)};
}

/// Turns `w` x `h` pixels over in place, left for right and/or top for bottom.
void turnOver(std::uint32_t* px, int w, int h, bool acrossX, bool acrossY) {
    if (acrossX)
        for (int y = 0; y < h; ++y)
            std::reverse(px + static_cast<std::ptrdiff_t>(y) * w,
                         px + static_cast<std::ptrdiff_t>(y + 1) * w);
    if (acrossY)
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(px + static_cast<std::ptrdiff_t>(y) * w,
                             px + static_cast<std::ptrdiff_t>(y + 1) * w,
                             px + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
}

}  // namespace

/// A textured rectangle as SDL_RenderCopyEx takes it.
struct RectQuad {
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    SDL_RendererFlip flip;
};

namespace {

/// Whether the quad (corners: local bottom left, bottom right, top right, top left, in frame
/// pixels; texture coordinates with origin bottom left) is a rotated rectangle showing an upright
/// rectangle of the texture, and how SDL_RenderCopyEx draws it.
bool asRectQuad(const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4], int tw, int th,
                RectQuad& out) {
    float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y;  // along local x
    float e2x = p[3].x - p[0].x, e2y = p[3].y - p[0].y;  // along local y
    float w = std::hypot(e1x, e1y), h = std::hypot(e2x, e2y);
    if (w < 1e-3f || h < 1e-3f) return false;
    if (std::fabs(e1x * e2x + e1y * e2y) > 1e-3f * w * h) return false;  // skewed
    if (std::fabs(p[2].x - (p[1].x + e2x)) > 0.01f || std::fabs(p[2].y - (p[1].y + e2y)) > 0.01f)
        return false;
    if (uv[0].y != uv[1].y || uv[2].y != uv[3].y || uv[0].x != uv[3].x || uv[1].x != uv[2].x)
        return false;
    for (const SDL_FPoint& t : uv)
        if (t.x < 0 || t.x > 1 || t.y < 0 || t.y > 1) return false;

    double angle = std::atan2(e1y, e1x) * Rad2Deg;
    // Texture "down" after SDL's rotation, against where the quad's local -y points.
    float downX = -static_cast<float>(std::sin(angle * Deg2Rad)),
          downY = static_cast<float>(std::cos(angle * Deg2Rad));
    bool mirrored = (-e2x * downX - e2y * downY) < 0;
    float u0 = uv[0].x, u1 = uv[1].x, vBottom = uv[0].y, vTop = uv[3].y;
    int flip = SDL_FLIP_NONE;
    if (u1 < u0) flip ^= SDL_FLIP_HORIZONTAL;
    if (vTop < vBottom) flip ^= SDL_FLIP_VERTICAL;
    if (mirrored) flip ^= SDL_FLIP_VERTICAL;

    float ua = std::min(u0, u1), ub = std::max(u0, u1);
    float va = std::min(vTop, vBottom), vb = std::max(vTop, vBottom);
    int sx0 = static_cast<int>(std::lround(ua * static_cast<float>(tw)));
    int sx1 = static_cast<int>(std::lround(ub * static_cast<float>(tw)));
    // SDL's rows run from the top.
    int sy0 = static_cast<int>(std::lround((1 - vb) * static_cast<float>(th)));
    int sy1 = static_cast<int>(std::lround((1 - va) * static_cast<float>(th)));
    if (sx1 <= sx0 || sy1 <= sy0) return false;
    float cx = (p[0].x + p[2].x) * 0.5f, cy = (p[0].y + p[2].y) * 0.5f;
    out = {{sx0, sy0, sx1 - sx0, sy1 - sy0},
           {cx - w * 0.5f, cy - h * 0.5f, w, h},
           angle,
           static_cast<SDL_RendererFlip>(flip)};
    return true;
}

/// A mesh of two triangles covering an upright, unmirrored rectangle of the frame (screen
/// points) that shows an upright rectangle of its texture: its corners bottom left, bottom
/// right, top right, top left, with their texture coordinates (origin bottom left).
bool asUprightQuad(const std::vector<SDL_FPoint>& screen, const std::vector<Vec2>& uv,
                   const std::vector<int>& idx, SDL_FPoint (&p)[4], SDL_FPoint (&t)[4]) {
    if (screen.size() != 4 || uv.size() != 4 || idx.size() != 6) return false;
    float x0 = screen[0].x, x1 = x0, y0 = screen[0].y, y1 = y0;
    for (const SDL_FPoint& s : screen) {
        x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
        y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
    }
    if (!(x1 > x0) || !(y1 > y0)) return false;
    // Which vertex stands at each corner (frame rows run down: bottom is y1).
    int at[4] = {-1, -1, -1, -1};
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint& s = screen[static_cast<std::size_t>(i)];
        if ((s.x != x0 && s.x != x1) || (s.y != y0 && s.y != y1)) return false;
        int corner = s.y == y1 ? (s.x == x0 ? 0 : 1) : (s.x == x1 ? 2 : 3);
        if (at[corner] >= 0) return false;
        at[corner] = i;
    }
    // Each triangle uses three corners and together they share a diagonal, so they cover the
    // rectangle once.
    int uses[2][4] = {};
    for (int k = 0; k < 6; ++k) {
        int v = idx[static_cast<std::size_t>(k)];
        if (v < 0 || v > 3) return false;
        ++uses[k / 3][v];
    }
    for (const auto& tri : uses) {
        int missing = 0;
        for (int v = 0; v < 4; ++v) {
            if (tri[v] > 1) return false;
            missing += tri[v] == 0;
        }
        if (missing != 1) return false;
    }
    for (int v = 0; v < 4; ++v)
        if (uses[0][v] + uses[1][v] == 0) return false;
    int firstMissing = 0, secondMissing = 0;
    for (int v = 0; v < 4; ++v) {
        if (uses[0][v] == 0) firstMissing = v;
        if (uses[1][v] == 0) secondMissing = v;
    }
    auto cornerOf = [&](int v) { return static_cast<int>(std::find(at, at + 4, v) - at); };
    if ((cornerOf(firstMissing) + 2) % 4 != cornerOf(secondMissing)) return false;
    for (int c = 0; c < 4; ++c) {
        p[c] = screen[static_cast<std::size_t>(at[c])];
        const Vec2& u = uv[static_cast<std::size_t>(at[c])];
        t[c] = {u.x, u.y};
    }
    // Upright and unmirrored in the texture too: u grows to the right, v upwards.
    return t[0].y == t[1].y && t[2].y == t[3].y && t[0].x == t[3].x && t[1].x == t[2].x &&
           t[1].x > t[0].x && t[3].y > t[0].y;
}

}  // namespace

SceneRenderer::SceneRenderer(FrameTarget& target)
    : target_(target), sdl_(target.renderer()), textures_(sdl_), batch_(sdl_), text_(sdl_) {
    sparkle_ = makeSparkle(sdl_);
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::resetTextures() {
    textures_.clear();
    text_.clear();
    sparkle_ = makeSparkle(sdl_);
}

namespace {

bool blendsByAlpha(SDL_Texture* tex) {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    return SDL_GetTextureBlendMode(tex, &mode) == 0 &&
           (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD);
}

}  // namespace

void SceneRenderer::drawQuad(SDL_Texture* tex, const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4],
                             SDL_Color col) {
    int tw = 0, th = 0;
    if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    RectQuad q;
    // Blended at no opacity, nothing changes: nothing is drawn.
    if (shortcuts_ && col.a == 0 && tex && blendsByAlpha(tex)) return;
    // Whole rectangles go through SDL's copy: SDL 2.26's software triangles read outside the
    // texture for some mirrored and large rotated quads.
    if (tex && asRectQuad(p, uv, tw, th, q)) {
        batch_.flush();
        if (shortcuts_ && copyVisiblePart(tex, q, col)) return;
        if (shortcuts_ && ownBlits_ && copyTintedOneToOne(tex, q, col, tw, th)) return;
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        // An opaque picture copied one to one, untinted, blends to itself: it is copied.
        const bool copy = shortcuts_ && target_.surface() && col.r == 255 && col.g == 255 &&
                          col.b == 255 && col.a == 255 && q.flip == SDL_FLIP_NONE &&
                          static_cast<int>(q.angle / 360) == q.angle / 360 &&
                          static_cast<int>(q.dst.w) == q.src.w &&
                          static_cast<int>(q.dst.h) == q.src.h && textures_.isOpaque(tex);
        if (copy) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_RenderCopyExF(sdl_, tex, &q.src, &q.dst, q.angle, nullptr, q.flip);
        // The queued copy keeps the mode it was queued with.
        if (copy) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        // Triangles modulate by vertex colour; the texture's own stays neutral for them.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        return;
    }
    SDL_FPoint t[4];
    for (int i = 0; i < 4; ++i)
        t[i] = {std::clamp(uv[i].x, 0.0f, 1.0f), 1 - std::clamp(uv[i].y, 0.0f, 1.0f)};
    batch_.setTexture(tex);
    batch_.quad(p, t, col);
}

bool SceneRenderer::copyVisiblePart(SDL_Texture* tex, const RectQuad& q, SDL_Color col) {
    SDL_Surface* frame = target_.surface();
    if (!frame) return false;
    // What SDL's software copy scales through a picture of the whole rectangle, then blends one
    // to one: an upright, unmirrored, scaled copy (its rectangle truncated to whole pixels)
    // running past the frame, or a bilinear one lying wholly inside the frame and the clip (SDL
    // resamples one the clip cuts). A nearest one inside SDL stretches straight into the frame
    // through its general blitter: the same pixels as the kept part blended by ours.
    if (static_cast<int>(q.angle / 360) != q.angle / 360) return false;
    const SDL_Rect d{static_cast<int>(q.dst.x), static_cast<int>(q.dst.y),
                     static_cast<int>(q.dst.w), static_cast<int>(q.dst.h)};
    if (d.w == q.src.w && d.h == q.src.h) return false;
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(tex, &mode);
    const bool inside = d.x >= 0 && d.y >= 0 && d.x + d.w <= frame->w && d.y + d.h <= frame->h;
    if (inside) {
        const SDL_Rect inClip = intersect(d, currentClip_);
        if (inClip.w != d.w || inClip.h != d.h) return false;
        if (mode == SDL_ScaleModeNearest && !ownBlits_) return false;
    }
    if (d.w <= 0 || d.h <= 0) return true;
    SDL_Rect win = intersect(d, intersect(currentClip_, {0, 0, frame->w, frame->h}));
    if (win.w <= 0 || win.h <= 0) return true;
    PixelRows src = textures_.pixelsOf(tex);
    if (!src.pixels) return false;

    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(tex, &blend);
    const bool linear = mode != SDL_ScaleModeNearest;

    // A part drawn the same way last frame (same pixels, place and window) is not stretched again.
    auto same = [&](const SDL_Rect& a, const SDL_Rect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    VisiblePart* part = nullptr;
    for (VisiblePart& p : visibleParts_)
        if (p.lastUsed != frame_ && p.texture == tex && p.revision == src.revision &&
            p.linear == linear && p.flip == q.flip && same(p.src, q.src) && same(p.dst, d) &&
            same(p.window, win)) {
            part = &p;
            break;
        }
    if (!part) {
        part = &visibleParts_.emplace_back();
        part->texture = tex;
        part->revision = src.revision;
        part->linear = linear;
        part->flip = q.flip;
        part->src = q.src;
        part->dst = d;
        part->window = win;
        part->pixels.resize(static_cast<std::size_t>(win.w) * static_cast<std::size_t>(win.h));
        // Only what can read the picture's pixels that are not clear is sampled.
        const IntRect box = textures_.inkOf(tex);
        const IntRect ink{box.x - q.src.x, box.y - q.src.y, box.w, box.h};
        // A mirrored copy is the upright one turned over: the window that lands here is
        // stretched and turned over in its place.
        const bool acrossX = (q.flip & SDL_FLIP_HORIZONTAL) != 0,
                   acrossY = (q.flip & SDL_FLIP_VERTICAL) != 0;
        const IntRect at{acrossX ? d.x + d.w - win.x - win.w : win.x - d.x,
                         acrossY ? d.y + d.h - win.y - win.h : win.y - d.y, win.w, win.h};
        stretchWindow(src, {q.src.x, q.src.y, q.src.w, q.src.h}, d.w, d.h, at, linear,
                      part->pixels.data(), &ink);
        turnOver(part->pixels.data(), win.w, win.h, acrossX, acrossY);
        // Opaque pixels blend to themselves: such a part is copied. Clear pixels leave the frame
        // as it is: only the box around the others is blended.
        bool opaque = true;
        int x0 = win.w, x1 = -1, y0 = win.h, y1 = -1;
        for (int y = 0; y < win.h; ++y) {
            const std::uint32_t* row = part->pixels.data() + static_cast<std::ptrdiff_t>(y) * win.w;
            int first = -1, last = -1;
            for (int x = 0; x < win.w; ++x) {
                const std::uint32_t a = row[x] & 0xff000000u;
                if (a != 0xff000000u) opaque = false;
                if (a != 0) {
                    if (first < 0) first = x;
                    last = x;
                }
            }
            if (first < 0) continue;
            x0 = std::min(x0, first);
            x1 = std::max(x1, last);
            y0 = std::min(y0, y);
            y1 = y;
        }
        part->opaque = opaque;
        part->inked = x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    part->lastUsed = frame_;
    if (part->inked.w <= 0 || part->inked.h <= 0) return true;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(part->pixels.data(), win.w, win.h, 32,
                                                          win.w * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return false;
    if (blend == SDL_BLENDMODE_BLEND && part->opaque && col.a == 255) blend = SDL_BLENDMODE_NONE;
    // What SDL has queued lands first; the blend of the part is SDL's own, or ours where it
    // gives the same bytes faster: a tinted copy, or a nearest one SDL stretches into the frame
    // (through its general blitter, tinted or not).
    SDL_RenderFlush(sdl_);
    SDL_Rect from = part->inked;
    SDL_Rect to{win.x + from.x, win.y + from.y, from.w, from.h};
    const bool mirrored = q.flip != SDL_FLIP_NONE;
    const SdlBlitter blitter =
        inside && !linear && !mirrored ? SdlBlitter::Stretch : SdlBlitter::Copy;
    if (ownBlits_ && blitLikeSdl(*surface, from, *frame, {to.x, to.y}, to, col, blend, blitter))
        return true;
    // A mirrored copy SDL blends from a picture in A, R, G, B order, untinted through the blitter
    // of that order: the part is blended from such a copy of itself, by SDL.
    SDL_Surface* blitFrom = surface.get();
    if (mirrored && blend == SDL_BLENDMODE_BLEND) {
        if (!part->reordered)
            part->reordered.reset(
                SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        blitFrom = part->reordered.get();
        if (!blitFrom) return false;
    }
    SDL_SetSurfaceBlendMode(blitFrom, blend);
    SDL_SetSurfaceColorMod(blitFrom, col.r, col.g, col.b);
    SDL_SetSurfaceAlphaMod(blitFrom, col.a);
    SDL_SetClipRect(frame, nullptr);
    SDL_BlitSurface(blitFrom, &from, frame, &to);
    return true;
}

bool SceneRenderer::copyTintedOneToOne(SDL_Texture* tex, const RectQuad& q, SDL_Color col, int tw,
                                       int th) {
    SDL_Surface* frame = target_.surface();
    if (!frame || q.flip != SDL_FLIP_NONE || static_cast<int>(q.angle / 360) != q.angle / 360)
        return false;
    if (col.r == 255 && col.g == 255 && col.b == 255 && col.a == 255) return false;
    // SDL copies a rectangle of the texture's size unscaled, at its corner truncated to pixels.
    if (static_cast<int>(q.dst.w) != q.src.w || static_cast<int>(q.dst.h) != q.src.h) return false;
    PixelRows rows = textures_.pixelsOf(tex);
    if (!rows.pixels) return false;
    SurfacePtr src(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rows.pixels), tw,
                                                      th, 32, rows.pitch, SDL_PIXELFORMAT_RGBA32));
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(tex, &blend);
    if (!src) return false;
    SDL_RenderFlush(sdl_);
    return blitLikeSdl(*src, q.src, *frame, {static_cast<int>(q.dst.x), static_cast<int>(q.dst.y)},
                       currentClip_, col, blend);
}

void SceneRenderer::setClip(const SDL_Rect& clip) {
    if (clip.x == currentClip_.x && clip.y == currentClip_.y && clip.w == currentClip_.w &&
        clip.h == currentClip_.h)
        return;
    batch_.flush();
    currentClip_ = clip;
    SDL_RenderSetClipRect(sdl_, &clip);
}

// [SECTION] cameras

void SceneRenderer::drawFrame() {
    stats_ = {};
    ++frame_;
    batch_.resetCounts();
    target_.bind();
    int w = target_.width(), h = target_.height();
    SDL_RenderSetClipRect(sdl_, nullptr);
    currentClip_ = {0, 0, w, h};
    // What to draw, culled, in order and clipped (cameras a later one hides left out).
    const DrawList& list = drawList_.build(w, h);
    stats_.hiddenCameras = list.hiddenCameras;
    stats_.culled += list.culled;
    // Black where no camera clears (the frame of a scene without one).
    if (list.clearFirst) {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
    }
    // Untextured geometry (a plain-colour image) blends by the draw blend mode, which SDL starts
    // as none: without this a fade's first step would be drawn solid.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(sdl_, &currentClip_);

    text_.beginFrame();
    for (const CameraPass& pass : list.passes) drawPass(list, pass);
    for (const OverlayCanvas& c : list.overlays) drawCanvas(list, c.items);

    batch_.flush();
    SDL_RenderSetClipRect(sdl_, nullptr);
    stats_.drawCalls = batch_.calls();
    textures_.collect();
    // Parts of copies not drawn this frame are let go.
    std::erase_if(visibleParts_, [this](const VisiblePart& p) { return p.lastUsed != frame_; });
}

void SceneRenderer::drawPass(const DrawList& list, const CameraPass& pass) {
    ++stats_.cameras;
    const SDL_Rect clip = sdlRect(pass.clip);
    if (clip.w <= 0 || clip.h <= 0) return;
    setClip(clip);
    if (pass.clears) {
        batch_.flush();
        SDL_Color bg = toSdl(pass.background);
        if (SDL_Surface* frame = target_.surface()) {
            SDL_RenderFlush(sdl_);
            fillOpaque(*frame, clip, SDL_MapRGBA(frame->format, bg.r, bg.g, bg.b, 255));
        } else {
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
            SDL_RenderFillRect(sdl_, &clip);
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        }
    }
    for (const DrawItem& it : pass.items) {
        switch (it.kind) {
            case DrawItem::Kind::Sprite:
                drawSprite(it);
                break;
            case DrawItem::Kind::Mesh:
                drawMesh(list, it);
                break;
            case DrawItem::Kind::WorldCanvas:
                drawCanvas(list, it.canvas);
                setClip(clip);
                break;
        }
    }
    drawSparkles(pass);
}

// [SECTION] sprites, meshes, particles

void SceneRenderer::drawSprite(const DrawItem& item) {
    const auto& r = *static_cast<const SpriteRenderer*>(item.component);
    SDL_Texture* tex = textures_.get(r.sprite->texture());
    if (!tex) return;
    SDL_FPoint p[4], t[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = sdlPoint(item.corners[i]);
        t[i] = {item.uv[i].x, item.uv[i].y};
    }
    drawQuad(tex, p, t, toSdl(r.color));
    ++stats_.sprites;
}

void SceneRenderer::drawMesh(const DrawList& list, const DrawItem& item) {
    const MeshRange& m = item.mesh;
    if (m.vertexCount == 0 || m.indexCount == 0) return;
    SDL_Texture* tex = item.texture ? textures_.get(item.texture) : nullptr;
    const bool repeat = m.repeat;
    const auto* listed = list.meshVertices.data() + m.firstVertex;
    std::vector<SDL_FPoint> screen(static_cast<std::size_t>(m.vertexCount));
    std::vector<char> ok(screen.size());
    std::vector<Vec2> uvs(screen.size());
    for (std::size_t i = 0; i < screen.size(); ++i) {
        screen[i] = sdlPoint(listed[i].position);
        ok[i] = listed[i].inFront;
        uvs[i] = listed[i].uv;
    }
    const std::vector<int> idx(list.meshIndices.begin() + m.firstIndex,
                               list.meshIndices.begin() + m.firstIndex + m.indexCount);
    auto colourOf = [&](int i) { return listed[i].color; };

    if (m.lines) {
        batch_.flush();
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        for (std::size_t i = 0; i + 1 < idx.size(); i += 2) {
            int a = idx[i], b = idx[i + 1];
            if (!ok[static_cast<std::size_t>(a)] || !ok[static_cast<std::size_t>(b)]) continue;
            SDL_Color c = toSdl(Color::lerp(colourOf(a), colourOf(b), 0.5f));
            SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
            const SDL_FPoint& pa = screen[static_cast<std::size_t>(a)];
            const SDL_FPoint& pb = screen[static_cast<std::size_t>(b)];
            SDL_RenderDrawLineF(sdl_, pa.x, pa.y, pb.x, pb.y);
        }
        ++stats_.sprites;
        return;
    }

    // A texture with no pixel that is not clear (a fresh paint canvas), blended by its alpha,
    // leaves the frame as it is whatever the vertex colours: nothing is drawn.
    if (shortcuts_ && tex && blendsByAlpha(tex)) {
        const IntRect ink = textures_.inkOf(tex);
        if (ink.w <= 0 || ink.h <= 0) {
            ++stats_.sprites;
            return;
        }
    }
    // An upright textured rectangle in one colour is copied as a sprite is (its visible part,
    // no triangles), sampling the nearest texel as SDL's triangles do.
    if (shortcuts_ && tex && !repeat && m.plainUv &&
        std::all_of(ok.begin(), ok.end(), [](char c) { return c != 0; })) {
        SDL_FPoint p[4], t[4];
        const Color c0 = colourOf(0);
        bool oneColour = true;
        for (int i = 1; i < m.vertexCount; ++i) oneColour &= colourOf(i) == c0;
        if (oneColour && asUprightQuad(screen, uvs, idx, p, t)) {
            batch_.flush();
            SDL_ScaleMode mode = SDL_ScaleModeLinear;
            SDL_GetTextureScaleMode(tex, &mode);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
            drawQuad(tex, p, t, toSdl(c0));
            // A queued copy reads the texture's scale mode when it runs.
            SDL_RenderFlush(sdl_);
            SDL_SetTextureScaleMode(tex, mode);
            ++stats_.sprites;
            return;
        }
    }
    batch_.setTexture(tex);
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        int v[3] = {idx[i], idx[i + 1], idx[i + 2]};
        if (!ok[static_cast<std::size_t>(v[0])] || !ok[static_cast<std::size_t>(v[1])] ||
            !ok[static_cast<std::size_t>(v[2])])
            continue;
        SDL_FPoint uv[3];
        for (int k = 0; k < 3; ++k) {
            const Vec2 t = uvs[static_cast<std::size_t>(v[k])];
            uv[k] = {t.x, t.y};
        }
        if (tex) {
            fitUv(uv, 3, repeat);
            for (auto& t : uv) t.y = 1 - t.y;
        }
        SDL_Vertex sv[3];
        for (int k = 0; k < 3; ++k)
            sv[k] = {screen[static_cast<std::size_t>(v[k])], toSdl(colourOf(v[k])), uv[k]};
        batch_.triangle(sv[0], sv[1], sv[2]);
    }
    ++stats_.sprites;
}

void SceneRenderer::drawSparkles(const CameraPass& pass) {
    if (!sparkle_ || pass.sparkles.empty()) return;
    batch_.setTexture(sparkle_.get());
    static const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const SparkleQuad& q : pass.sparkles) {
        SDL_FPoint p[4];
        for (int i = 0; i < 4; ++i) p[i] = sdlPoint(q.corners[i]);
        batch_.quad(p, uv, toSdl(q.color));
        ++stats_.particles;
    }
}

// [SECTION] canvases

void SceneRenderer::drawCanvas(const DrawList& list, CanvasRange items) {
    SDL_Surface* direct = target_.surface();
    for (int i = items.first; i < items.first + items.count; ++i) {
        const CanvasItem& it = list.canvasItems[static_cast<std::size_t>(i)];
        const SDL_Rect clip = sdlRect(it.clip);
        setClip(clip);
        if (it.kind == CanvasItem::Kind::Label) {
            if (direct) {
                // Glyphs go straight into the pixels: what is queued must land first.
                batch_.flush();
                SDL_RenderFlush(sdl_);
            }
            stats_.glyphs += text_.draw(batch_, {*it.text, *it.font, it.fontSize, it.alignment},
                                        it.rect, it.map, clip, toSdl(it.color), direct);
        } else if (it.kind == CanvasItem::Kind::Marks) {
            if (direct) {
                // Marks go straight into the pixels too.
                batch_.flush();
                SDL_RenderFlush(sdl_);
            }
            drawLabelMarks(*static_cast<const LabelGrid*>(it.source), sdlRect(it.cells), it.map,
                           clip);
        } else {
            drawImage(list, it);
        }
    }
    text_.flushGlyphs();
}

void SceneRenderer::drawImage(const DrawList& list, const CanvasItem& item) {
    text_.flushGlyphs();  // labels before this image stay under it
    SDL_Texture* tex = nullptr;
    if (item.sprite) {
        tex = textures_.get(item.sprite->texture());
        if (!tex) return;
    }
    const SDL_Color col = toSdl(item.color);
    if (item.kind == CanvasItem::Kind::Quad) {
        SDL_FPoint p[4], t[4];
        for (int i = 0; i < 4; ++i) {
            p[i] = sdlPoint(item.corners[i]);
            t[i] = {item.uv[i].x, item.uv[i].y};
        }
        drawQuad(tex, p, t, col);
        ++stats_.sprites;
        return;
    }
    auto vertex = [&](int i) {
        const FanVertex& f = list.fanVertices[static_cast<std::size_t>(i)];
        SDL_Vertex v;
        v.position = sdlPoint(f.position);
        v.color = col;
        v.tex_coord = {f.uv.x, 1 - f.uv.y};
        return v;
    };
    const SDL_Vertex centre = vertex(item.first);
    batch_.setTexture(tex);
    for (int i = item.first + 1; i + 1 < item.first + item.count; ++i)
        batch_.triangle(centre, vertex(i), vertex(i + 1));
    ++stats_.sprites;
}

}  // namespace glim::app
