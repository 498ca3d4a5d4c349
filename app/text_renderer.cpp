// Glyph atlases, text layout and label drawing.
#include "app/text_renderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <utility>

#include "app/glyph_blend.h"
#include "app/system_fonts.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"

namespace glim::app {

namespace {

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? b : b & (0x7F >> len);
        bool bad = false;
        for (int k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c >> 6) != 2) bad = true;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (bad) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// Sizes glyphs are rendered at; a label between two is drawn from the nearer one, scaled.
constexpr std::array<int, 27> AtlasSizes = {6,  7,  8,  9,  10, 11, 12,  13,  14,
                                            16, 18, 20, 22, 24, 28, 32,  36,  40,
                                            48, 56, 64, 72, 84, 96, 128, 160, 200};

}  // namespace

std::string defaultFontFile() {
    return systemSansFile();
}

std::string fontFileFor(const std::string& family) {
    if (!family.empty() && Resources::isSafe(family)) {
        auto own = Resources::root() / "Fonts" / (family + ".ttf");
        std::error_code ec;
        if (std::filesystem::is_regular_file(own, ec)) return own.string();
    }
    return family.empty() ? std::string() : systemFontFile(family);
}

// [SECTION] GlyphAtlas

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, FontPtr font, int pixelSize)
    : renderer_(renderer), font_(std::move(font)), pixelSize_(pixelSize) {
    lineSkip_ = TTF_FontLineSkip(font_.get());
}

int GlyphAtlas::kerning(char32_t a, char32_t b) const {
    return TTF_GetFontKerningSizeGlyphs32(font_.get(), a, b);
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    return glyphs_.emplace(cp, make(cp)).first->second;
}

GlyphAtlas::Glyph GlyphAtlas::make(char32_t cp) {
    Glyph g;
    TTF_Font* f = font_.get();
    if (!TTF_GlyphIsProvided32(f, cp)) {
        if (cp == U'?') return g;
        g = glyph(U'?');
        return g;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance);
    g.advance = advance;
    SurfacePtr rendered(TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255}));
    if (!rendered) return g;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return g;
    SDL_Surface* s = rgba.get();

    // Keep only the ink: glyph surfaces are a whole line tall.
    int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        auto* row =
            static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return g;
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (w + SlotPadding > PageSize || h + 2 > PageSize) return g;

    // Shelf packing with space around each glyph, so filtering never bleeds, and empty columns
    // right of it, so that blending can run whole groups of four pixels past its right edge.
    if (pages_.empty() || pages_.back().shelfX + w + SlotPadding > PageSize) {
        if (!pages_.empty()) {
            Page& p = pages_.back();
            p.shelfY += p.shelfHeight;
            p.shelfX = 0;
            p.shelfHeight = 0;
        }
    }
    if (pages_.empty() || pages_.back().shelfY + h + 2 > PageSize) {
        Page p;
        p.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, PageSize, PageSize));
        if (!p.texture) return g;
        std::vector<std::uint8_t> zero(static_cast<std::size_t>(PageSize) * PageSize * 4, 0);
        SDL_UpdateTexture(p.texture.get(), nullptr, zero.data(), PageSize * 4);
        SDL_SetTextureBlendMode(p.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p.texture.get(), SDL_ScaleModeLinear);
        p.coverage.assign(static_cast<std::size_t>(PageSize) * PageSize, 0);
        pages_.push_back(std::move(p));
    }
    Page& page = pages_.back();
    SDL_Rect dst{page.shelfX + 1, page.shelfY + 1, w, h};
    auto* first = static_cast<const std::uint8_t*>(s->pixels) +
                  static_cast<std::ptrdiff_t>(y0) * s->pitch + x0 * 4;
    SDL_UpdateTexture(page.texture.get(), &dst, first, s->pitch);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            page.coverage[static_cast<std::size_t>((dst.y + y) * PageSize + dst.x + x)] =
                first[static_cast<std::ptrdiff_t>(y) * s->pitch + x * 4 + 3];
    page.shelfX += w + SlotPadding;
    page.shelfHeight = std::max(page.shelfHeight, h + 2);

    g.page = static_cast<int>(pages_.size()) - 1;
    g.src = dst;
    // The rendered surface starts at the pen, or left of it for glyphs that reach back.
    g.offsetX = std::min(0, minx) + x0;
    g.offsetY = y0;
    return g;
}

// [SECTION] TextRenderer

std::size_t TextRenderer::LayoutKeyHash::operator()(const LayoutKey& k) const {
    std::size_t h = std::hash<std::string>()(k.text);
    h ^= std::hash<const void*>()(k.atlas) + 0x9e3779b9 + (h << 6) + (h >> 2);
    h ^= std::hash<int>()(k.wrap * 4 + k.align) + 0x9e3779b9 + (h << 6) + (h >> 2);
    return h;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!TTF_WasInit() && TTF_Init() != 0) log::error("Cannot start SDL_ttf: {}", TTF_GetError());
}

TextRenderer::~TextRenderer() {
    layouts_.clear();
    atlases_.clear();
}

void TextRenderer::clear() {
    pending_.clear();  // they point into the atlases
    layouts_.clear();
    atlases_.clear();
}

int TextRenderer::atlasSizeFor(float px) {
    if (px <= AtlasSizes.front()) return AtlasSizes.front();
    if (px >= AtlasSizes.back()) return AtlasSizes.back();
    int best = AtlasSizes.front();
    for (int s : AtlasSizes)
        if (std::fabs(static_cast<float>(s) - px) < std::fabs(static_cast<float>(best) - px))
            best = s;
    return best;
}

void TextRenderer::beginFrame() {
    pending_.clear();  // a glyph left from the last frame belongs to neither frame nor atlas
    ++frame_;
    // Zooming makes a new size every few frames; keep the ones in use and a few more.
    if (atlases_.size() <= MaxAtlases) return;
    std::vector<std::pair<long long, std::pair<std::string, int>>> byAge;
    for (auto& [key, slot] : atlases_) byAge.push_back({slot.lastUsed, key});
    std::sort(byAge.begin(), byAge.end());
    for (std::size_t i = 0; i + MaxAtlases < byAge.size() && byAge[i].first < frame_ - 1; ++i)
        atlases_.erase(byAge[i].second);
    // Layouts point into the atlases they were made from.
    layouts_.clear();
}

GlyphAtlas* TextRenderer::atlas(const std::string& family, int size) {
    auto key = std::make_pair(family, size);
    auto it = atlases_.find(key);
    if (it != atlases_.end()) {
        it->second.lastUsed = frame_;
        return it->second.atlas.get();
    }
    std::string file = fontFileFor(family);
    if (file.empty()) {
        if (!missingFonts_.count(family)) {
            log::warning("No font '{}'; labels in it use {}", family, defaultFontFile());
            missingFonts_[family] = file;
        }
        file = defaultFontFile();
    }
    FontPtr font(TTF_OpenFont(file.c_str(), size));
    if (!font) {
        if (!missingFonts_.count(file))
            log::error("Cannot open the font '{}': {}", file, TTF_GetError());
        missingFonts_[file] = file;
        atlases_[key] = {nullptr, frame_};
        return nullptr;
    }
    auto a = std::make_unique<GlyphAtlas>(renderer_, std::move(font), size);
    GlyphAtlas* raw = a.get();
    atlases_[key] = {std::move(a), frame_};
    return raw;
}

const TextRenderer::Layout& TextRenderer::layout(GlyphAtlas& a, const std::string& text, int wrap,
                                                 float alignX) {
    LayoutKey key{&a, text, wrap, static_cast<int>(alignX * 2)};
    auto it = layouts_.find(key);
    if (it != layouts_.end()) return it->second;
    // Labels change text all the time (counters, timers); keep the cache from growing without end.
    if (layouts_.size() > 8192) layouts_.clear();

    std::u32string cps = decodeUtf8(text);
    auto widthOf = [&](std::u32string_view run) {
        int w = 0;
        for (std::size_t i = 0; i < run.size(); ++i) {
            if (i > 0) w += a.kerning(run[i - 1], run[i]);
            w += a.glyph(run[i]).advance;
        }
        return w;
    };

    // Lines: paragraphs split at '\n', then greedily filled word by word up to the wrap width.
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    while (start <= cps.size()) {
        std::size_t end = cps.find(U'\n', start);
        if (end == std::u32string::npos) end = cps.size();
        std::u32string_view para(cps.data() + start, end - start);
        if (!para.empty() && para.back() == U'\r') para.remove_suffix(1);
        std::u32string line;
        std::size_t pos = 0;
        bool any = false;
        while (pos < para.size()) {
            std::size_t sp = para.find(U' ', pos);
            if (sp == std::u32string_view::npos) sp = para.size();
            std::u32string_view word = para.substr(pos, sp - pos);
            std::u32string candidate = line;
            if (any) candidate += U' ';
            candidate += word;
            if (wrap > 0 && any && widthOf(candidate) > wrap) {
                lines.push_back(line);
                line = std::u32string(word);
            } else {
                line = std::move(candidate);
            }
            any = true;
            pos = sp + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }

    Layout out;
    out.lines = static_cast<int>(lines.size());
    std::vector<int> widths;
    int blockWidth = std::max(wrap, 0);
    for (auto& l : lines) {
        widths.push_back(widthOf(l));
        blockWidth = std::max(blockWidth, widths.back());
    }
    out.width = blockWidth;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        float pen = (static_cast<float>(blockWidth - widths[li])) * alignX;
        float top = static_cast<float>(static_cast<int>(li) * a.lineSkip());
        const std::u32string& l = lines[li];
        for (std::size_t i = 0; i < l.size(); ++i) {
            if (i > 0) pen += static_cast<float>(a.kerning(l[i - 1], l[i]));
            const GlyphAtlas::Glyph& g = a.glyph(l[i]);
            if (g.page >= 0)
                out.glyphs.push_back({g.page, g.src, pen + static_cast<float>(g.offsetX),
                                      top + static_cast<float>(g.offsetY)});
            pen += static_cast<float>(g.advance);
        }
    }
    return layouts_.emplace(std::move(key), std::move(out)).first->second;
}

void TextRenderer::composite(SDL_Surface& frame, const GlyphAtlas& a, const PlacedGlyph& g, int x,
                             int y, const SDL_Rect& clip, SDL_Color color) {
    int x0 = std::max(x, clip.x), y0 = std::max(y, clip.y);
    int x1 = std::min({x + g.src.w, clip.x + clip.w, frame.w}),
        y1 = std::min({y + g.src.h, clip.y + clip.h, frame.h});
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    if (x1 <= x0 || y1 <= y0) return;
    const std::uint8_t* cov = a.coverage(g.page) +
                              static_cast<std::ptrdiff_t>(g.src.y + y0 - y) * GlyphAtlas::PageSize +
                              g.src.x + (x0 - x);
    auto* first = static_cast<std::uint8_t*>(frame.pixels) +
                  static_cast<std::ptrdiff_t>(y0) * frame.pitch + x0 * 4;
    int n = x1 - x0;
    // Up to three pixels more, of empty coverage, which blend back to what they were: whole
    // groups of four, when the glyph's right edge is not cut and the frame row has room.
    int rounded = (n + 3) & ~3;
    if (x0 - x + n == g.src.w && x0 + rounded <= frame.w) n = rounded;
    pending_.push_back({cov, first, frame.pitch, n, y1 - y0, color});
}

void TextRenderer::flushGlyphs() {
    // Each glyph row is a frame row apart, a cache line of its own: asking for the rows of the
    // glyphs a few ahead keeps those loads in flight while this one blends.
    constexpr std::size_t Ahead = 4;
    const std::size_t n = pending_.size();
    for (std::size_t k = 0; k < std::min(Ahead, n); ++k) {
        const PendingGlyph& p = pending_[k];
        prefetchRows(p.pixels, p.pitch, p.rows, p.width * 4);
    }
    for (std::size_t k = 0; k < n; ++k) {
        if (k + Ahead < n) {
            const PendingGlyph& next = pending_[k + Ahead];
            prefetchRows(next.pixels, next.pitch, next.rows, next.width * 4);
        }
        const PendingGlyph& p = pending_[k];
        for (int r = 0; r < p.rows; ++r)
            blendCoverageRow(reinterpret_cast<std::uint32_t*>(
                                 p.pixels + static_cast<std::ptrdiff_t>(r) * p.pitch),
                             p.coverage + static_cast<std::ptrdiff_t>(r) * GlyphAtlas::PageSize,
                             p.width, p.color);
    }
    pending_.clear();
}

int TextRenderer::draw(GeometryBatch& batch, const Text& text, const Rect& rect,
                       const ScreenMap& map, const SDL_Rect& clip, SDL_Color color,
                       SDL_Surface* frame) {
    return draw(batch, {text.text, text.font, text.fontSize(), text.alignment}, rect, map, clip,
                color, frame);
}

int TextRenderer::draw(GeometryBatch& batch, const Label& text, const Rect& rect,
                       const ScreenMap& map, const SDL_Rect& clip, SDL_Color color,
                       SDL_Surface* frame) {
    if (text.text.empty() || text.fontSize <= 0 || color.a == 0) return 0;
    float ppu = map.pixelsPerUnit();
    float screenSize = static_cast<float>(text.fontSize) * ppu;
    if (screenSize < 1.0f) return 0;

    // Cull before laying out: most of a big grid of labels is off screen when zoomed in. Text
    // may overflow its rectangle a little; the block is checked again once laid out.
    float margin = static_cast<float>(text.fontSize);
    SDL_FRect box;
    bool inView = map.bounds({rect.x - margin, rect.y - margin, rect.width + 2 * margin,
                              rect.height + 2 * margin},
                             box) &&
                  overlaps(box, clip);
    if (!inView && culling_) return 0;

    // Upright text is drawn from glyphs made at its on-screen size, one atlas pixel to one screen
    // pixel: crisp, and copied without scaling. Turned or mirrored text scales glyphs from a few
    // shared sizes.
    bool upright = map.affine && map.a > 0 && map.d < 0 && std::fabs(map.b) <= 1e-5f * map.a &&
                   std::fabs(map.c) <= 1e-5f * map.a;
    int size;
    float k;  // local units per atlas pixel
    if (upright && screenSize <= static_cast<float>(MaxExactSize)) {
        size = std::max(1, static_cast<int>(std::lround(screenSize)));
        k = 1.0f / ppu;
    } else {
        size = atlasSizeFor(screenSize);
        k = static_cast<float>(text.fontSize) / static_cast<float>(size);
    }
    GlyphAtlas* a = atlas(text.font, size);
    if (!a) return 0;
    Vec2 align = Text::alignmentPoint(text.alignment);
    int wrap = rect.width > 0 ? static_cast<int>(std::floor(rect.width / k + 0.5f)) : 0;
    const Layout& l = layout(*a, text.text, wrap, align.x);

    float blockW = static_cast<float>(l.width) * k;
    float blockH = static_cast<float>(l.lines * a->lineSkip()) * k;
    float left = rect.x + (rect.width - blockW) * align.x;
    float top = rect.y + rect.height * align.y + blockH * (1 - align.y);
    // The laid-out block may be smaller (or, overflowing, larger) than the rectangle.
    if (culling_ &&
        (!map.bounds({left, top - blockH, blockW, blockH}, box) || !overlaps(box, clip)))
        return 0;

    bool snap = upright && screenSize <= static_cast<float>(MaxExactSize);
    const float inv = 1.0f / static_cast<float>(GlyphAtlas::PageSize);
    int drawn = 0;
    for (const PlacedGlyph& g : l.glyphs) {
        float x0 = left + g.x * k, y1 = top - g.y * k;
        float x1 = x0 + static_cast<float>(g.src.w) * k, y0 = y1 - static_cast<float>(g.src.h) * k;
        SDL_FPoint p[4];
        if (!map.map({x0, y0, 0}, p[0]) || !map.map({x1, y0, 0}, p[1]) ||
            !map.map({x1, y1, 0}, p[2]) || !map.map({x0, y1, 0}, p[3]))
            continue;
        if (snap && frame) {
            composite(*frame, *a, g, static_cast<int>(std::lround(p[3].x)),
                      static_cast<int>(std::lround(p[3].y)), clip, color);
            ++drawn;
            continue;
        }
        // Through SDL from here: what is queued for the frame lands first.
        flushGlyphs();
        if (snap) {
            float dx = std::round(p[3].x) - p[3].x, dy = std::round(p[3].y) - p[3].y;
            for (auto& q : p) q = {q.x + dx, q.y + dy};
        }
        float u0 = static_cast<float>(g.src.x) * inv,
              u1 = static_cast<float>(g.src.x + g.src.w) * inv;
        float v0 = static_cast<float>(g.src.y) * inv,
              v1 = static_cast<float>(g.src.y + g.src.h) * inv;
        const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        batch.setTexture(a->page(g.page));
        batch.quad(p, uv, color);
        ++drawn;
    }
    return drawn;
}

}  // namespace glim::app
