// TextureListNew: loads the chosen picture and its paint layer (the saved progress, or a fresh
// white one), then starts the painting and the number grid.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture2d.h"

namespace glim {

template <class T>
class TypeBuilder;
class SpriteRenderer;

class TextureListNew : public Behaviour {
  public:
    /// The result of reading the saved progress image: done, and the picture when one was found.
    struct Fetch {
        bool isDone = false;
        std::shared_ptr<Texture2D> texture;
    };

    /// Child 0 shows the picture, child 1 the paint layer.
    Ref<GameObject> ImageBoard;
    Ref<SpriteRenderer> ColorImage;
    Ref<SpriteRenderer> GreyImage;
    /// [0] a reference position, [1] a panel that moves onto it while a banner is shown.
    std::vector<Ref<Transform>> navigationPanel;

    /// Widest and tallest picture that can be coloured: every pixel becomes a numbered cell with
    /// its own label object (a 256 x 256 picture is 65,536 of them, about 60 MB).
    static constexpr int MaxPictureSide = 256;

    /// The chosen category as decimal text; names the saved progress folder.
    static std::string selectedCategory;
    static int selectedimage;

    void awake() override;
    void update() override;

    void loadImageProgress();
    Routine loadImage(std::shared_ptr<Fetch> fetch, std::string spriteName, int selectedIndex);
    /// A white paint layer the size of the picture; `index` plays no part.
    void createnewTexture(int index);
    void startPainting();

    /// The paint-layer format: no smoothing between pixels, a full-texture sprite pivoted at its
    /// centre, one pixel per world unit.
    static std::shared_ptr<Sprite> layerSprite(std::shared_ptr<Texture2D> texture);

    static void describe(TypeBuilder<TextureListNew>& t);

  private:
    void setLayer(std::shared_ptr<Texture2D> texture);
};

}  // namespace glim
