// Pattern tiling: the tile column runs on across rows; the target is written a frame later.
#include <gtest/gtest.h>

#include "engine/gfx/sprite_renderer.h"
#include "game/pixelart/create_patern.h"
#include "pixelart_rig.h"

namespace glim {
namespace {

/// Tile pixel (c, r) of an 8 x 8 tile, as a colour that names it.
Color32 tileAt(int c, int r) {
    return {static_cast<std::uint8_t>(c * 10), static_cast<std::uint8_t>(r * 10), 7, 255};
}

TEST(CreatePatern, TilesAnEightByEightTileIntoTwentyByThree) {
    test::PixelartRig rig;
    std::vector<Color32> tile;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) tile.push_back(tileAt(c, r));
    test::writeBytes(rig.root / "content" / "Pattern.png",
                     test::pictureOf(8, 8, tile)->encodeToPNG());
    Resources::setRoot(rig.root / "content");

    test::TestWorld world;
    world.emptyScene();
    auto target = Texture2D::create(20, 3, Color::white());
    GameObject& g = test::object("Background");
    auto& renderer = g.addComponent<SpriteRenderer>();
    renderer.sprite = Sprite::fromTexture(target);
    g.addComponent<CreatePatern>().finalPattern = renderer;
    world.step();  // start: tiled, not yet written
    EXPECT_EQ(target->getPixel32(0, 0), Color32(255, 255, 255, 255));
    world.step();
    std::vector<int> row0, row1;
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(target->getPixel32(k, 0).g, 0) << k;   // tile row 0
        EXPECT_EQ(target->getPixel32(k, 1).g, 10) << k;  // tile row 1
        row0.push_back(target->getPixel32(k, 0).r / 10);
        row1.push_back(target->getPixel32(k, 1).r / 10);
    }
    EXPECT_EQ(row0, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3}));
    // Row 1 starts where row 0 left off.
    EXPECT_EQ(row1, (std::vector<int>{4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(target->getPixel32(0, 2), tileAt(0, 2));
    EXPECT_FALSE(target->dirtyRect().empty());
}

}  // namespace
}  // namespace glim
