// Texture pixels, change tracking for uploads, and PNG/JPEG files.
#include "engine/gfx/texture2d.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/gfx/sprite.h"

namespace glim {
namespace {

// These tests drive Texture2D through its public calls, with pictures small enough to work out
// each expected value by hand. The fixture mutes the log's echo and empties its captured lines
// before each test, because several tests look for a particular warning. Upload tracking is
// followed from a pixel write into pendingRect, through apply into dirtyRect, and out through
// takeDirtyRect, which empties it. The file format tests encode patterned pictures in memory,
// damage some of the bytes and decode them again. The resource test changes the shared Resources
// root and puts it back at its end.
struct TextureTest : ::testing::Test {
    void SetUp() override {
        log::setEcho(false);
        log::clearCaptured();
    }
};

// A texture whose pixels all differ, alpha included.
std::shared_ptr<Texture2D> patterned(int w, int h) {
    auto t = Texture2D::create(w, h);
    // Each channel has its own formula, so swapped axes, flipped rows or exchanged channels show
    // up as a mismatch. The casts keep the low eight bits: x = 7, y = 0 gives red 259, stored as
    // 3.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->setPixel32(x, y,
                          {static_cast<std::uint8_t>(x * 37 + y), static_cast<std::uint8_t>(y * 53),
                           static_cast<std::uint8_t>(x ^ y),
                           static_cast<std::uint8_t>((x * 7 + y * 11) % 256)});
    return t;
}

TEST_F(TextureTest, ChangedRectangleIsTheUnionOfWritesUntilApply) {
    auto t = Texture2D::create(64, 32);
    // A new texture asks for one full upload.
    EXPECT_EQ(t->takeDirtyRect(), (RectInt{0, 0, 64, 32}));
    // Read after the first upload has been taken, so the later comparison counts only the apply
    // below.
    std::uint64_t v0 = t->version();

    t->setPixel(3, 4, Color::red());
    t->setPixel(10, 20, Color::blue());
    t->setPixels(40, 2, 2, 3, std::vector<Color>(6, Color::white()));
    // Nothing is published before apply.
    EXPECT_EQ(t->dirtyRect(), RectInt{});
    // The block covers columns 40 to 41 and rows 2 to 4. Together with (3, 4) and (10, 20) the
    // union runs from (3, 2) up to but not including (42, 21), hence 39 x 19.
    EXPECT_EQ(t->pendingRect(), (RectInt{3, 2, 39, 19}));
    t->apply();
    EXPECT_EQ(t->pendingRect(), RectInt{});
    EXPECT_EQ(t->dirtyRect(), (RectInt{3, 2, 39, 19}));
    // The version counts publications, not writes: three writes and one apply move it by one.
    EXPECT_EQ(t->version(), v0 + 1);

    // A second apply before the renderer takes the region adds to it.
    t->setPixel(63, 31, Color::green());
    t->apply();
    // The waiting region ends at (42, 21) and the new pixel at (64, 32), so the union starting at
    // (3, 2) is 61 x 30. Had the second apply replaced the first region, the earlier writes would
    // never be uploaded.
    EXPECT_EQ(t->takeDirtyRect(), (RectInt{3, 2, 61, 30}));
    EXPECT_EQ(t->dirtyRect(), RectInt{});

    // Apply with nothing written publishes nothing.
    std::uint64_t v1 = t->version();
    t->apply();
    EXPECT_EQ(t->version(), v1);
    EXPECT_EQ(t->takeDirtyRect(), RectInt{});

    // Writes outside the texture change nothing and mark nothing.
    t->setPixel(-1, 0, Color::red());
    t->setPixel(64, 5, Color::red());
    t->setPixel(5, 32, Color::red());
    EXPECT_EQ(t->pendingRect(), RectInt{});
    // A block hanging over the edge writes and marks only its inside part.
    t->setPixels(62, 30, 4, 4, std::vector<Color>(16, Color::red()));
    // The block would reach (66, 34). Cut at 64 x 32, it leaves two columns and two rows.
    EXPECT_EQ(t->pendingRect(), (RectInt{62, 30, 2, 2}));
    EXPECT_EQ(t->getPixel(63, 31), Color::red());
}

TEST_F(TextureTest, BlockCopyRevealsTheSourceAndRecordsOnlyItsRectangle) {
    auto canvas = Texture2D::create(8, 6, Color::clear());
    auto reference = Texture2D::create(8, 6, Color{1, 0, 0, 1});
    canvas->apply();
    // A new texture is dirty as a whole. Taking that region first means the next one can come only
    // from the copy.
    canvas->takeDirtyRect();
    canvas->copyBlockFrom(*reference, 6, 4, 5, 5);  // runs off the top right corner
    canvas->apply();
    // Starting at (6, 4), only 8 - 6 = 2 columns and 6 - 4 = 2 rows of the 5 x 5 block lie inside.
    EXPECT_EQ(canvas->takeDirtyRect(), (RectInt{6, 4, 2, 2}));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(canvas->getPixel(x, y),
                      (x >= 6 && y >= 4) ? Color(1, 0, 0, 1) : Color::clear())
                << x << "," << y;
    canvas->copyBlockFrom(*reference, -3, -3, 2, 2);  // wholly outside: nothing written
    EXPECT_TRUE(canvas->pendingRect().empty());
}

TEST_F(TextureTest, PixelAccessAndWrapModes) {
    auto t = patterned(8, 4);
    Color c{0.2f, 0.4f, 0.6f, 0.8f};
    t->setPixel(2, 1, c);
    // The tolerance is half of one 8-bit step, the most that rounding a channel to a byte can
    // cost.
    EXPECT_TRUE(Color::approximately(t->getPixel(2, 1), c, 0.5f / 255));
    EXPECT_EQ(t->getPixels()[1 * 8 + 2].to32(), c.to32());  // rows from the bottom

    // Clamp reads the nearest edge pixel, repeat wraps around.
    EXPECT_EQ(t->getPixel32(-5, 2), t->getPixel32(0, 2));
    EXPECT_EQ(t->getPixel32(8, 9), t->getPixel32(7, 3));
    t->setWrapMode(TextureWrapMode::Repeat);
    // Repeat has to bring negative coordinates back into range. The plain C++ remainder of -1 by 8
    // is -1, not the 7 expected here.
    EXPECT_EQ(t->getPixel32(-1, 2), t->getPixel32(7, 2));
    EXPECT_EQ(t->getPixel32(9, 5), t->getPixel32(1, 1));

    std::vector<Color> block = t->getPixels(1, 1, 2, 2);
    ASSERT_EQ(block.size(), 4u);
    // Blocks are stored row by row from their own corner: index 1 is one step right of (1, 1), and
    // index 2 starts the next row up.
    EXPECT_EQ(block[1].to32(), t->getPixel32(2, 1));
    EXPECT_EQ(block[2].to32(), t->getPixel32(1, 2));

    // The whole-array forms round trip, and a wrong-sized array changes nothing.
    auto all32 = t->getPixels32();
    auto copy = Texture2D::create(8, 4);
    copy->setPixels32(all32);
    EXPECT_EQ(copy->getPixels32(), all32);
    copy->setPixels(std::vector<Color>(5, Color::white()));
    EXPECT_TRUE(log::contains(LogLevel::Warning, "setPixels got 5 pixels"));
    EXPECT_EQ(copy->getPixels32(), all32);
    // Going from bytes to floats and back must restore every byte exactly, so the conversion has
    // to round rather than drift.
    copy->setPixels(t->getPixels());
    EXPECT_EQ(copy->getPixels32(), all32);
}

TEST_F(TextureTest, BilinearReadsBetweenPixelCentres) {
    auto t = Texture2D::create(2, 1);
    t->setPixel(0, 0, Color{0, 0, 0, 1});
    t->setPixel(1, 0, Color{1, 1, 1, 1});
    // Coordinates run from 0 to 1 across the texture and pixel centres sit at half steps. Here u =
    // 0.5 gives 0.5 * 2 - 0.5 = 0.5, midway between the pixels; 0.25 gives 0, the first centre;
    // 0.375 gives a quarter of the way.
    EXPECT_TRUE(Color::approximately(t->getPixelBilinear(0.5f, 0.5f), Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(Color::approximately(t->getPixelBilinear(0.25f, 0.5f), Color{0, 0, 0, 1}));
    EXPECT_TRUE(
        Color::approximately(t->getPixelBilinear(0.375f, 0.5f), Color{0.25f, 0.25f, 0.25f, 1}));
    // Clamp is in force on a new texture, so u = 5 reads the last pixel. Under repeat it would
    // fall between a white and a black pixel and give grey.
    EXPECT_TRUE(Color::approximately(t->getPixelBilinear(5.0f, -3.0f), Color{1, 1, 1, 1}));
}

TEST_F(TextureTest, SizesOutsideTheLimitAreClamped) {
    Texture2D neg(-4, 3);
    EXPECT_EQ(neg.width(), 0);
    EXPECT_TRUE(neg.getPixels().empty());
    // With no pixels there is no edge to clamp to, so a read must answer with the clear colour
    // instead of indexing the empty array.
    EXPECT_EQ(neg.getPixel(0, 0), Color::clear());
    neg.setPixel(0, 0, Color::red());  // nothing to write, no crash
    // One row keeps the allocation small even at the largest width.
    Texture2D huge(Texture2D::MaxSize + 1, 1);
    EXPECT_EQ(huge.width(), Texture2D::MaxSize);
    EXPECT_TRUE(log::contains(LogLevel::Warning, "outside 0..8192"));
}

TEST_F(TextureTest, PngRoundTripIsExact) {
    auto t = patterned(37, 19);
    t->setName("pattern");
    std::vector<std::uint8_t> png = t->encodeToPNG();
    ASSERT_GT(png.size(), 8u);
    auto back = Texture2D::decode(png, "back");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 37);
    EXPECT_EQ(back->height(), 19);
    // Equality covers the colour of nearly transparent pixels too, so neither direction may
    // multiply colour by alpha.
    EXPECT_EQ(back->getPixels32(), t->getPixels32());
    // A decoded picture is published whole for its first upload.
    EXPECT_EQ(back->takeDirtyRect(), (RectInt{0, 0, 37, 19}));
}

TEST_F(TextureTest, PngRowsFollowTheFileTopFirst) {
    // The file's first row is the top of the picture: our row height - 1.
    auto t = Texture2D::create(1, 2);
    t->setPixel(0, 0, Color::red());   // bottom
    t->setPixel(0, 1, Color::blue());  // top
    std::vector<std::uint8_t> png = t->encodeToPNG();
    // libpng reads the file directly here. A round trip through our own decoder would not notice
    // rows flipped the same way in both directions.
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&img, png.data(), png.size()));
    // The format is set after the header has been read, because that step fills it in from the
    // file. Finishing the read then converts to four bytes per pixel.
    img.format = PNG_FORMAT_RGBA;
    std::uint8_t rows[8];
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, rows, 0, nullptr));
    // Two RGBA pixels fill the eight bytes: index 2 is the blue of the first, and index 4 the red
    // of the second.
    EXPECT_EQ(rows[2], 255);  // first row written is blue
    EXPECT_EQ(rows[4], 255);  // second row is red
}

TEST_F(TextureTest, JpegRoundTripIsClose) {
    auto t = Texture2D::create(16, 16, Color{0.8f, 0.4f, 0.2f, 1});
    // The top half white, on 8 x 8 block boundaries so compression keeps both halves clean.
    t->setPixels(0, 8, 16, 8, std::vector<Color>(128, Color::white()));
    auto jpg = t->encodeToJPG(95);
    ASSERT_FALSE(jpg.empty());
    auto back = Texture2D::decode(jpg);
    ASSERT_TRUE(back);
    // JPEG is lossy, so about ten levels out of 255 are allowed, and both samples lie well away
    // from the seam at row 8.
    EXPECT_TRUE(Color::approximately(back->getPixel(4, 2), Color{0.8f, 0.4f, 0.2f, 1}, 0.04f));
    EXPECT_TRUE(Color::approximately(back->getPixel(4, 13), Color::white(), 0.04f));
}

// PNG stores its integers with the highest byte first: 100000 is the bytes 0, 1, 134, 160.
std::uint32_t be32(const std::uint8_t* p) {
    return (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
void putBe32(std::uint8_t* p, std::uint32_t v) {
    p[0] = v >> 24;
    p[1] = (v >> 16) & 255;
    p[2] = (v >> 8) & 255;
    p[3] = v & 255;
}

TEST_F(TextureTest, BrokenFilesWarnAndGiveNothing) {
    std::vector<std::uint8_t> png = patterned(20, 20)->encodeToPNG();
    std::vector<std::uint8_t> jpg = patterned(20, 20)->encodeToJPG();

    std::vector<std::uint8_t> truncatedPng(png.begin(), png.begin() + png.size() / 2);
    std::vector<std::uint8_t> corruptPng = png;
    // The signature and header end before byte 33 and stay intact, so the failure has to be found
    // further into the file.
    for (std::size_t i = 40; i < corruptPng.size(); i += 7) corruptPng[i] ^= 0x5A;
    // libjpeg by itself only warns when data ends early and fills in the rest. The decoder must
    // turn that into a refusal.
    std::vector<std::uint8_t> truncatedJpg(jpg.begin(), jpg.begin() + jpg.size() / 2);
    std::vector<std::uint8_t> justSignature(png.begin(), png.begin() + 8);
    std::vector<std::uint8_t> notAPicture = {'h', 'e', 'l', 'l', 'o'};

    // A valid header that declares 100000 x 100000 pixels (CRC fixed up) must be refused before
    // anything is allocated for it.
    std::vector<std::uint8_t> hugePng = png;
    putBe32(&hugePng[16], 100000);
    putBe32(&hugePng[20], 100000);
    // Width and height sit at bytes 16 and 20. The checksum at 29 covers the four type bytes and
    // thirteen data bytes from 12 on; left stale, it could get the file refused for the wrong
    // reason.
    putBe32(&hugePng[29], static_cast<std::uint32_t>(crc32(0, &hugePng[12], 17)));
    ASSERT_EQ(be32(&hugePng[16]), 100000u);

    struct Case {
        const char* name;
        const std::vector<std::uint8_t>* bytes;
        const char* logged;
    } cases[] = {{"truncated png", &truncatedPng, "Cannot read PNG"},
                 {"corrupt png", &corruptPng, "Cannot read PNG"},
                 {"signature only", &justSignature, "Cannot read PNG"},
                 {"truncated jpeg", &truncatedJpg, "Cannot read JPEG"},
                 {"not a picture", &notAPicture, "not a PNG or JPEG"},
                 {"huge png", &hugePng, "100000 x 100000 pixels"}};
    for (const Case& c : cases) {
        // Several cases expect the same text, so a line left from the case before would let the
        // next one pass.
        log::clearCaptured();
        EXPECT_EQ(Texture2D::decode(*c.bytes, c.name), nullptr) << c.name;
        EXPECT_TRUE(log::contains(LogLevel::Warning, c.logged)) << c.name;
    }

    // loadImage keeps the old picture when the new one cannot be read.
    auto t = patterned(4, 4);
    auto before = t->getPixels32();
    EXPECT_FALSE(t->loadImage(truncatedPng));
    EXPECT_EQ(t->getPixels32(), before);
    EXPECT_TRUE(t->loadImage(png));
    EXPECT_EQ(t->width(), 20);
}

TEST_F(TextureTest, ResourcePathsShareOneTextureWithTheirSprite) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory.
    fs::path root = fs::temp_directory_path() / ("glim_tex_" + std::to_string(::getpid()));
    fs::create_directories(root / "PixelArt" / "3");
    {
        auto png = patterned(6, 5)->encodeToPNG();
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before anything loads it.
        std::ofstream(root / "PixelArt" / "3" / "5.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }
    fs::path oldRoot = Resources::root();
    Resources::setRoot(root);

    auto tex = Texture2D::load("PixelArt/3/5");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 6);
    EXPECT_EQ(tex->name(), "5");
    // Pointers are compared, not pixels: a second load must return the object already loaded, and
    // the sprite below must use that same one.
    EXPECT_EQ(Texture2D::load("PixelArt/3/5"), tex);
    auto sprite = Sprite::load("PixelArt/3/5");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), tex);
    EXPECT_EQ(sprite->rect(), (Rect{0, 0, 6, 5}));
    EXPECT_EQ(sprite->name(), "5");

    EXPECT_EQ(Texture2D::load("PixelArt/3/404"), nullptr);
    EXPECT_TRUE(log::contains(LogLevel::Warning, "PixelArt/3/404"));
    EXPECT_EQ(Texture2D::load("../outside"), nullptr);

    Resources::setRoot(oldRoot);
    fs::remove_all(root);
}

}  // namespace
}  // namespace glim
