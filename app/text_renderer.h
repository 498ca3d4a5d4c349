// TextRenderer: UI labels drawn from glyph atlases (SDL_ttf renders each glyph once per size),
// laid out with alignment and word wrap, batched with the rest of the frame.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/geometry_batch.h"
#include "app/screen_map.h"
#include "app/sdl_handles.h"
#include "engine/gfx/rect.h"
#include "engine/ui/text.h"

namespace glim::app {

/// The font file for a family name: <content>/Fonts/<family>.ttf first, then an installed font
/// of that family ("DejaVu Sans", "DejaVu Sans Bold", ...); empty when there is neither.
std::string fontFileFor(const std::string& family);
/// The game's family if installed, else any sans-serif face.
std::string defaultFontFile();

/// The glyphs of one font at one pixel size, packed into atlas textures as they are first used.
class GlyphAtlas {
  public:
    static constexpr int PageSize = 512;
    /// Columns a glyph's slot has beyond its ink: one empty on its left, at least three (plus
    /// the next slot's left one) on its right.
    static constexpr int SlotPadding = 4;
    struct Glyph {
        int page = -1;    ///< -1: nothing to draw (a space)
        SDL_Rect src{};   ///< in the page
        int offsetX = 0;  ///< ink's left edge from the pen
        int offsetY = 0;  ///< ink's top edge below the line top
        int advance = 0;
    };

    GlyphAtlas(SDL_Renderer* renderer, FontPtr font, int pixelSize);
    const Glyph& glyph(char32_t codepoint);
    int kerning(char32_t a, char32_t b) const;
    int lineSkip() const { return lineSkip_; }
    int pixelSize() const { return pixelSize_; }
    SDL_Texture* page(int index) const {
        return pages_[static_cast<std::size_t>(index)].texture.get();
    }
    /// The page's alpha, PageSize x PageSize bytes from the top row, for drawing on the CPU.
    const std::uint8_t* coverage(int index) const {
        return pages_[static_cast<std::size_t>(index)].coverage.data();
    }

  private:
    struct Page {
        TexturePtr texture;
        std::vector<std::uint8_t> coverage;  ///< the alpha of the texture, for drawing on the CPU
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    Glyph make(char32_t codepoint);

    SDL_Renderer* renderer_;
    FontPtr font_;
    int pixelSize_;
    int lineSkip_ = 0;
    std::vector<Page> pages_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

class TextRenderer {
  public:
    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();

    /// Queues the label's glyphs. `rect` is the element's local rectangle; `map` takes local points
    /// to frame pixels; only labels that overlap `clip` are laid out. With `frame` (the pixels of a
    /// software frame, with everything queued before already drawn), upright glyphs are blended
    /// straight into it, at the latest by flushGlyphs(): a copy per glyph through SDL costs more
    /// than the glyph. Returns the glyphs drawn.
    int draw(GeometryBatch& batch, const Text& text, const Rect& rect, const ScreenMap& map,
             const SDL_Rect& clip, SDL_Color color, SDL_Surface* frame = nullptr);
    /// What a label draws, without an object behind it (the cells of a LabelGrid).
    struct Label {
        const std::string& text;
        const std::string& font;
        int fontSize;
        TextAnchor alignment;
    };
    int draw(GeometryBatch& batch, const Label& label, const Rect& rect, const ScreenMap& map,
             const SDL_Rect& clip, SDL_Color color, SDL_Surface* frame = nullptr);

    /// Blends the glyphs queued for the software frame, in order. Call it before anything else
    /// draws into that frame.
    void flushGlyphs();

    /// The pixel size glyphs are rendered at for text that shows `screenPixels` tall.
    static int atlasSizeFor(float screenPixels);
    /// Forgets every atlas (the renderer lost its textures).
    void clear();
    /// Once a frame: drops atlases of sizes no longer shown.
    void beginFrame();
    /// Off: every label is laid out and drawn, even off screen (the clip still holds); for
    /// measuring what culling saves.
    void setCulling(bool on) { culling_ = on; }

  private:
    struct PlacedGlyph {
        int page;
        SDL_Rect src;
        float x, y;  ///< ink's top left from the block's top left, atlas pixels, y down
    };
    struct Layout {
        std::vector<PlacedGlyph> glyphs;
        int lines = 0;
        int width = 0;  ///< atlas pixels
    };
    GlyphAtlas* atlas(const std::string& family, int pixelSize);
    /// Queues one glyph for the software frame, cut to the clip.
    void composite(SDL_Surface& frame, const GlyphAtlas& a, const PlacedGlyph& g, int x, int y,
                   const SDL_Rect& clip, SDL_Color color);
    struct PendingGlyph {
        const std::uint8_t* coverage;  ///< first row, PageSize bytes apart
        std::uint8_t* pixels;          ///< first row, `pitch` bytes apart
        int pitch, width, rows;
        SDL_Color color;
    };
    std::vector<PendingGlyph> pending_;
    const Layout& layout(GlyphAtlas& atlas, const std::string& text, int wrapWidth, float alignX);

    static constexpr int MaxExactSize = 256;
    static constexpr std::size_t MaxAtlases = 12;
    struct AtlasSlot {
        std::unique_ptr<GlyphAtlas> atlas;
        long long lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    long long frame_ = 0;
    bool culling_ = true;
    std::map<std::pair<std::string, int>, AtlasSlot> atlases_;
    std::map<std::string, std::string> missingFonts_;
    struct LayoutKey {
        const GlyphAtlas* atlas;
        std::string text;
        int wrap;
        int align;
        bool operator==(const LayoutKey&) const = default;
    };
    struct LayoutKeyHash {
        std::size_t operator()(const LayoutKey& k) const;
    };
    std::unordered_map<LayoutKey, Layout, LayoutKeyHash> layouts_;
};

}  // namespace glim::app
