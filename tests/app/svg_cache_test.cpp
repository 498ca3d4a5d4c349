// SVG art read through the art cache: drawn once, read back on the next load, and drawn again
// when its entry is damaged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "app/svg_pictures.h"
#include "engine/gfx/raster_cache.h"
#include "engine/gfx/texture2d.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh temporary folder holding one small SVG and points the SVG cache at a
// subfolder of it. A load draws the art and its entry is written on another thread, so tests go
// through a lookup that first waits for pending writes. The tests then swap, damage or withhold
// that entry and judge from the pixels of the next load whether it was used.
class SvgCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("glim-svg-cache-" + std::to_string(::getpid()));
        // Clears whatever an earlier process with the same id may have left, so no old entry can
        // be hit.
        fs::remove_all(dir);
        fs::create_directories(dir);
        art = dir / "star.svg";
        std::ofstream(art) << "<svg xmlns='http://www.w3.org/2000/svg' width='12' height='8'>"
                              "<rect x='2' y='1' width='6' height='5' fill='#ff8000'/></svg>";
        setSvgCacheFolder(dir / "cache");
    }
    void TearDown() override {
        // The cache folder outlives the fixture as a global setting, so it is put back before the
        // folder is deleted.
        setSvgCacheFolder(RasterCache::defaultFolder());
        fs::remove_all(dir);
    }
    /// The entry of the art (written by the cache's own thread).
    fs::path entry() const {
        finishSvgCacheWrites();
        for (const auto& e : fs::directory_iterator(dir / "cache"))
            if (e.path().extension() == ".raster") return e.path();
        return {};
    }
    // A failed load becomes an empty list, so a comparison with real pixels fails instead of
    // dereferencing null.
    static std::vector<Color32> pixelsOf(const std::shared_ptr<Texture2D>& t) {
        return t ? t->getPixels32() : std::vector<Color32>{};
    }
    fs::path dir, art;
};

TEST_F(SvgCacheTest, ArtIsDrawnOnceThenReadFromTheCache) {
    auto drawn = loadSvgTexture(art);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->width(), 12);
    EXPECT_EQ(drawn->height(), 8);
    fs::path kept = entry();
    ASSERT_FALSE(kept.empty());

    // Prove the next load reads the entry: put other pixels under the same key.
    std::ifstream in(kept, std::ios::binary);
    // The entry starts with 8 bytes of magic followed by the 8-byte key in native byte order.
    // Reading the key back avoids computing it here.
    char magic[8];
    std::uint64_t key = 0;
    in.read(magic, 8);
    in.read(reinterpret_cast<char*>(&key), 8);
    in.close();
    RasterCache cache(dir / "cache");
    // 12 x 8 = 96 pixels, in a colour the drawing does not contain.
    RasterCache::Picture other{12, 8, std::vector<Color32>(96, Color32{1, 2, 3, 255})};
    ASSERT_TRUE(cache.store(key, "own", other));
    EXPECT_EQ(pixelsOf(loadSvgTexture(art)), other.pixels);

    // Changed art is another key: drawn anew.
    std::ofstream(art) << "<svg xmlns='http://www.w3.org/2000/svg' width='12' height='8'>"
                          "<rect x='2' y='1' width='6' height='5' fill='#0080ff'/></svg>";
    auto changed = loadSvgTexture(art);
    ASSERT_TRUE(changed);
    // Neither the planted pixels nor the first orange drawing may come back.
    EXPECT_NE(pixelsOf(changed), other.pixels);
    EXPECT_NE(pixelsOf(changed), pixelsOf(drawn));
}

TEST_F(SvgCacheTest, ADamagedEntryIsIgnoredAndRebuilt) {
    auto drawn = loadSvgTexture(art);
    ASSERT_TRUE(drawn);
    fs::path kept = entry();
    ASSERT_FALSE(kept.empty());
    std::string good;
    {
        std::ifstream in(kept, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string bad = good;
    // XOR with a nonzero value always changes the byte and keeps the file's length, so a size
    // check alone would not notice the damage.
    bad[bad.size() / 2] ^= 0x5a;
    std::ofstream(kept, std::ios::binary | std::ios::trunc) << bad;

    EXPECT_EQ(pixelsOf(loadSvgTexture(art)), pixelsOf(drawn));
    finishSvgCacheWrites();
    std::ifstream in(kept, std::ios::binary);
    std::string rebuilt((std::istreambuf_iterator<char>(in)), {});
    // Byte equality also requires that writing the same picture twice gives the same file.
    EXPECT_EQ(rebuilt, good);
}

TEST_F(SvgCacheTest, UnreadableArtGivesNothingAndKeepsNothing) {
    std::ofstream(art, std::ios::trunc) << "this is not a picture";
    EXPECT_FALSE(loadSvgTexture(art));
    EXPECT_FALSE(loadSvgTexture(dir / "missing.svg"));
    // The folder is tested first because iterating a missing one throws.
    EXPECT_TRUE(!fs::exists(dir / "cache") || entry().empty());
}

}  // namespace
}  // namespace glim
