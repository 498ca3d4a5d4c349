// CreatePatern: fills a sprite's texture with a repeated pattern tile when its scene starts.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/gfx/sprite.h"

namespace glim {

template <class T>
class TypeBuilder;
class SpriteRenderer;

class CreatePatern : public Behaviour {
  public:
    /// Set in the scene: the sprite whose texture is overwritten with the tiling.
    Ref<SpriteRenderer> finalPattern;
    /// The tile, loaded from the resource "Pattern".
    std::shared_ptr<Sprite> patternSprite;

    void start() override;
    /// Tiles in the first step, writes the texture one frame later.
    Routine CreateTexture();

    /// The tiling itself: `target` (tw x th, rows from the bottom) from the tile (pw x ph of a
    /// texture `stride` pixels wide). The tile column runs on across rows instead of restarting.
    static void tile(std::vector<Color32>& target, int tw, int th, const std::vector<Color32>& tile,
                     int pw, int ph, int stride);

    static void describe(TypeBuilder<CreatePatern>& t);
};

}  // namespace glim
