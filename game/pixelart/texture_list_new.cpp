// TextureListNew: the picture from the resources, the paint layer from the data folder.
#include "game/pixelart/texture_list_new.h"

#include "game/pixelart/progress_writer.h"

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/meta/type_registry.h"
#include "engine/store/data_folder.h"
#include "game/ads/ads_script.h"
#include "game/common/global_values.h"
#include "game/pixelart/paint_order.h"
#include "game/pixelart/painting_script.h"
#include "game/pixelart/progress_image.h"
#include "game/pixelart/progress_writer.h"
#include "game/pixelart/textwritten.h"

namespace glim {

// Puts the chosen picture and its paint layer on the board, then starts the puzzle on them. awake
// copies the selection from GlobalValues into the two statics; loadImageProgress names the picture
// by them, checks it and reads the saved progress into a Fetch, which the loadImage routine picks
// up a frame later. A saved layer is copied into a texture of its own, otherwise createnewTexture
// makes a white one. Either way the layer must be on its renderer before startPainting, which
// measures it and hands over to PaintingScript and textwritten.
std::string TextureListNew::selectedCategory;
int TextureListNew::selectedimage = 0;

void TextureListNew::awake() {
    selectedCategory = std::to_string(GlobalValues::selectedCatagory);
    selectedimage = GlobalValues::selectedItem;
    loadImageProgress();
}

// A null texture gives a null sprite, so a caller can pass on a missing texture and end up with an
// empty renderer. At one pixel per unit a 64 x 48 texture covers 64 x 48 world units around its
// object.
std::shared_ptr<Sprite> TextureListNew::layerSprite(std::shared_ptr<Texture2D> texture) {
    if (!texture) return nullptr;
    texture->setFilterMode(FilterMode::Point);
    Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Sprite::create(std::move(texture), whole, {0.5f, 0.5f}, 1);
}

void TextureListNew::loadImageProgress() {
    // Category 3 and item 12 give "PixelArt/3/12", so both statics must be set before this runs,
    // as awake does.
    const std::string resource =
        "PixelArt/" + selectedCategory + "/" + std::to_string(selectedimage);
    // Pictures are played cell by cell and their progress saved: only our own content.
    auto pictureFile = Resources::find(resource, {"png", "jpg", "jpeg", "svg"});
    if (pictureFile && !Resources::isInsideRoot(*pictureFile)) {
        log::error("The picture '{}' is a link that leads outside the content folder; not used",
                   resource);
        if (SpriteRenderer* color = ColorImage.get()) color->sprite = nullptr;
        return;
    }
    std::shared_ptr<Sprite> picture = Sprite::load(resource);
    if (picture && picture->texture()) {
        const int w = picture->texture()->width(), h = picture->texture()->height();
        // The limit itself passes: 256 x 256 is accepted, 257 x 10 is refused. Refusing also
        // empties the renderer, so no earlier picture stays on the board.
        if (w > MaxPictureSide || h > MaxPictureSide) {
            log::error(
                "The picture '{}' is {} x {} pixels; pictures to colour are at most {} x {} "
                "(each pixel is a numbered cell)",
                resource, w, h, MaxPictureSide, MaxPictureSide);
            if (SpriteRenderer* color = ColorImage.get()) color->sprite = nullptr;
            return;
        }
    }
    SpriteRenderer* color = ColorImage.get();
    // The picture is shown cell for cell over the paint layer: one pixel per world unit too.
    if (color) color->sprite = picture ? layerSprite(picture->texture()) : nullptr;
    // Tested only after the renderer was set, so a missing picture has already emptied it.
    if (!picture) {
        log::error("There is no picture '{}' to colour", resource);
        return;
    }
    if (!color) {
        log::warning("TextureListNew: no renderer for the picture");
        return;
    }
    auto fetch = std::make_shared<Fetch>();
    // A save of this picture still on its way lands before the picture is read back.
    ProgressWriter::current().finish();
    // The category and item come in as numbers; only they name the file.
    auto file = ProgressImage::path(DataFolder::current(), GlobalValues::selectedCatagory,
                                    GlobalValues::selectedItem);
    fetch->texture =
        ProgressImage::read(file, picture->texture()->width(), picture->texture()->height());
    PaintOrder::open(PaintOrder::path(DataFolder::current(), GlobalValues::selectedCatagory,
                                      GlobalValues::selectedItem),
                     picture->texture()->width(), picture->texture()->height());
    // The read has finished within this call, so the routine finds the flag set and skips its
    // second wait. The shared pointer keeps the result alive until the routine ends.
    fetch->isDone = true;
    startRoutine(loadImage(fetch, resource, selectedimage));
}

Routine TextureListNew::loadImage(std::shared_ptr<Fetch> fetch, std::string /*spriteName*/,
                                  int /*selectedIndex*/) {
    // The file is picked up in a later frame, once every part of the scene has started.
    co_await waitNextFrame();
    auto ready = [fetch] { return fetch->isDone; };
    if (!fetch->isDone) co_await waitUntil(ready);
    // No saved progress was read: the picture starts on a blank layer.
    if (!fetch->texture) {
        createnewTexture(selectedimage);
        co_return;
    }
    const Texture2D& saved = *fetch->texture;
    auto layer = Texture2D::create(saved.width(), saved.height(), Color::clear(), "paint layer");
    layer->setPixels32(saved.getPixels32());
    layer->apply();
    setLayer(layer);
    startPainting();
}

// Takes its size from the sprite on ColorImage, so loadImageProgress must have put the picture
// there first.
void TextureListNew::createnewTexture(int /*index*/) {
    SpriteRenderer* color = ColorImage.get();
    if (!color || !color->sprite || !color->sprite->texture()) {
        log::warning("TextureListNew: no picture to size the paint layer by");
        return;
    }
    const Texture2D& picture = *color->sprite->texture();
    auto layer =
        Texture2D::create(picture.width(), picture.height(), Color::clear(), "paint layer");
    // White is what the check in textwritten takes as unpainted. A cell whose own palette colour
    // is white therefore already counts as painted on a fresh layer.
    layer->fill(Color::white());
    layer->apply();
    setLayer(layer);
    startPainting();
}

void TextureListNew::setLayer(std::shared_ptr<Texture2D> texture) {
    if (SpriteRenderer* grey = GreyImage.get())
        grey->sprite = layerSprite(std::move(texture));
    else
        log::warning("TextureListNew: no renderer for the paint layer");
}

void TextureListNew::startPainting() {
    SpriteRenderer* grey = GreyImage.get();
    GameObject* board = ImageBoard.get();
    if (grey && grey->sprite && board) {
        const Texture2D& layer = *grey->sprite->texture();
        Transform& t = board->transform();
        // A sprite 5 wide, pivoted at its centre, spans -2.5 to 2.5 around its board. With the
        // board at 0.5 it spans -2 to 3, so the pixel edges fall on whole units; an even width
        // does so without a shift. The height is handled the same way, and each branch keeps the
        // other coordinates.
        if (layer.width() % 2 != 0) {
            Vec3 p = t.position();
            t.setPosition({0.5f, p.y, p.z});
        }
        if (layer.height() % 2 != 0) {
            Vec3 p = t.position();
            t.setPosition({p.x, 0.5f, p.z});
        }
    }
    // Comes after the shift, so both start with the board in its final place. textwritten takes
    // its textures from the sprites on the board, which is why the layer has to be set by now.
    if (auto* painting = GameObject::findObjectOfType<PaintingScript>())
        painting->startPaint();
    else
        log::warning("TextureListNew: no painting in the scene");
    if (auto* grid = GameObject::findObjectOfType<textwritten>())
        grid->startAlgorithm();
    else
        log::warning("TextureListNew: no number grid in the scene");
}

void TextureListNew::update() {
    // The size test guards the two index reads below. The position is copied again on each update
    // while a banner is shown, so the panel follows the anchor if it moves.
    if (!Ads_Script::Banner_Shown || navigationPanel.size() < 2) return;
    Transform* anchor = navigationPanel[0].get();
    Transform* panel = navigationPanel[1].get();
    if (anchor && panel) panel->setPosition(anchor->position());
}

void TextureListNew::describe(TypeBuilder<TextureListNew>& t) {
    t.field("ImageBoard", &TextureListNew::ImageBoard)
        .field("ColorImage", &TextureListNew::ColorImage)
        .field("GreyImage", &TextureListNew::GreyImage)
        .field("navigationPanel", &TextureListNew::navigationPanel)
        .method("loadImageProgress", &TextureListNew::loadImageProgress)
        .method("createnewTexture", &TextureListNew::createnewTexture)
        .method("startPainting", &TextureListNew::startPainting);
}

GLIM_REGISTER(TextureListNew);

}  // namespace glim
