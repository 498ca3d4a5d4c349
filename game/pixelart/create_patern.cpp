// CreatePatern: repeating the "Pattern" tile over the target sprite's texture.
#include "game/pixelart/create_patern.h"

#include "engine/core/log.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/meta/type_registry.h"

namespace glim {

// Loads the tile sprite, then starts a routine that copies both textures' pixels into memory,
// repeats the tile over the target copy and writes that copy back. The tiling touches only the
// copies, so the target texture keeps its old look until the write. The sprite is loaded first
// because the routine gives up with a warning when it has none.
void CreatePatern::start() {
    patternSprite = Sprite::load("Pattern");
    startRoutine(CreateTexture());
}

void CreatePatern::tile(std::vector<Color32>& target, int tw, int th,
                        const std::vector<Color32>& tile, int pw, int ph, int stride) {
    if (th <= 0 || tw <= 0 || pw <= 0 || ph <= 0) return;
    int c = 0, r = 0;
    for (int i = 0; i < th; ++i) {
        for (int k = 0; k < tw; ++k) {
            std::size_t to = static_cast<std::size_t>(i) * static_cast<std::size_t>(tw) +
                             static_cast<std::size_t>(k);
            // Rows are stepped by the whole texture's width, since the tile may be narrower than
            // the texture holding it.
            std::size_t from = static_cast<std::size_t>(c) +
                               static_cast<std::size_t>(r) * static_cast<std::size_t>(stride);
            if (to < target.size() && from < tile.size()) target[to] = tile[from];
            // With tw 5 and pw 3, row 0 reads columns 0 1 2 0 1 and row 1 begins at column 2.
            c = c + 1 == pw ? 0 : c + 1;
        }
        r = r + 1 == ph ? 0 : r + 1;
    }
}

Routine CreatePatern::CreateTexture() {
    SpriteRenderer* target = finalPattern.get();
    if (!patternSprite || !patternSprite->texture() || !target || !target->sprite ||
        !target->sprite->texture()) {
        log::warning("CreatePatern: no pattern tile or no target sprite");
        co_return;
    }
    std::shared_ptr<Texture2D> tileTex = patternSprite->texture();
    // This shared pointer keeps the texture alive across the wait below, even if the sprite is
    // replaced meanwhile.
    std::shared_ptr<Texture2D> targetTex = target->sprite->texture();
    std::vector<Color32> tilePixels = tileTex->getPixels32();
    std::vector<Color32> pixels = targetTex->getPixels32();
    Rect pr = patternSprite->rect(), tr = target->sprite->rect();
    tile(pixels, static_cast<int>(tr.width), static_cast<int>(tr.height), tilePixels,
         static_cast<int>(pr.width), static_cast<int>(pr.height), tileTex->width());
    co_await waitNextFrame();
    targetTex->setPixels32(pixels);
    targetTex->apply();
}

void CreatePatern::describe(TypeBuilder<CreatePatern>& t) {
    t.field("finalPattern", &CreatePatern::finalPattern)
        .field("patternSprite", &CreatePatern::patternSprite)
        .method("CreateTexture", &CreatePatern::CreateTexture);
}

GLIM_REGISTER(CreatePatern);

}  // namespace glim
