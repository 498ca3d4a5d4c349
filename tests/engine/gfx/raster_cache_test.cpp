// Rasterised art kept on disk: where the folder is, a round trip, and entries that must be
// ignored (damaged, torn, of other art).
#include "engine/gfx/raster_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace glim {
namespace {

namespace fs = std::filesystem;

struct EnvGuard {
    std::string name;
    std::optional<std::string> old;
    explicit EnvGuard(std::string n) : name(std::move(n)) {
        if (const char* v = std::getenv(name.c_str())) old = v;
    }
    ~EnvGuard() {
        if (old)
            ::setenv(name.c_str(), old->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
};

TEST(RasterCacheTest, FolderFollowsTheXdgCacheRules) {
    EnvGuard xdg("XDG_CACHE_HOME"), home("HOME"), off("GLIMMERLY_NO_ART_CACHE");
    ::unsetenv("GLIMMERLY_NO_ART_CACHE");
    ::setenv("XDG_CACHE_HOME", "/tmp/xdg-cache", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(RasterCache::defaultFolder(), fs::path("/tmp/xdg-cache/glimmerly"));
    ::setenv("XDG_CACHE_HOME", "relative/cache", 1);  // relative values are ignored
    EXPECT_EQ(RasterCache::defaultFolder(), fs::path("/home/player/.cache/glimmerly"));
    ::unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(RasterCache::defaultFolder(), fs::path("/home/player/.cache/glimmerly"));
    ::unsetenv("HOME");
    EXPECT_TRUE(RasterCache::defaultFolder().empty());
    ::setenv("XDG_CACHE_HOME", "/tmp/xdg-cache", 1);
    ::setenv("GLIMMERLY_NO_ART_CACHE", "1", 1);
    EXPECT_TRUE(RasterCache::defaultFolder().empty());
}

class RasterCacheEntries : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("glim-raster-cache-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        picture.width = 3;
        picture.height = 2;
        for (int i = 0; i < 6; ++i)
            picture.pixels.push_back({static_cast<std::uint8_t>(i * 40), 7, 200, 255});
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    RasterCache::Picture picture;
};

TEST_F(RasterCacheEntries, KeptPicturesComeBackAndDamagedOnesAreIgnored) {
    RasterCache cache(dir / "cache");
    EXPECT_FALSE(cache.load(42, "own"));
    ASSERT_TRUE(cache.store(42, "own", picture));
    auto back = cache.load(42, "own");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels, picture.pixels);
    // Other art, or the same art at another size, finds nothing.
    EXPECT_FALSE(cache.load(43, "own"));
    EXPECT_FALSE(cache.load(42, "2x"));
    // No temporary file is left beside the entry.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir / "cache")) files += e.is_regular_file();
    EXPECT_EQ(files, 1);

    const fs::path entry = cache.entryPath(42, "own");
    std::string good;
    {
        std::ifstream in(entry, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good, badMagic = good, longer = good + "x";
    flipped[flipped.size() - 3] ^= 0x10;
    badMagic[0] = 'X';
    const Damage damages[] = {{"a pixel changed", flipped},
                              {"cut short", good.substr(0, good.size() - 5)},
                              {"only part of the header", good.substr(0, 10)},
                              {"empty", ""},
                              {"not an entry", badMagic},
                              {"bytes after the pixels", longer}};
    for (const Damage& d : damages) {
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << d.bytes;
        EXPECT_FALSE(cache.load(42, "own")) << d.what;
        // Rebuilt by storing again.
        ASSERT_TRUE(cache.store(42, "own", picture));
        EXPECT_TRUE(cache.load(42, "own")) << d.what;
    }
}

TEST_F(RasterCacheEntries, PruningDropsTheEntriesUsedLongestAgoAndOldLeftovers) {
    RasterCache cache(dir / "cache");
    for (std::uint64_t k = 1; k <= 4; ++k) ASSERT_TRUE(cache.store(k, "own", picture));
    const auto now = fs::file_time_type::clock::now();
    // Written in the order 3, 1, 4, 2 (2 most recently).
    const std::uint64_t order[] = {3, 1, 4, 2};
    for (int i = 0; i < 4; ++i)
        fs::last_write_time(cache.entryPath(order[i], "own"), now - std::chrono::hours(10 - i));
    // A temporary file a crashed run left behind, and a fresh one being written now.
    fs::path stale = cache.entryPath(9, "own");
    stale += ".tmp-1-1";
    fs::path fresh = cache.entryPath(9, "own");
    fresh += ".tmp-2-1";
    std::ofstream(stale) << "x";
    std::ofstream(fresh) << "x";
    fs::last_write_time(stale, now - std::chrono::hours(2));

    const std::uintmax_t one = fs::file_size(cache.entryPath(1, "own"));
    cache.prune(4 * one);  // all four fit: only the old leftover goes
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh));
    for (std::uint64_t k = 1; k <= 4; ++k) EXPECT_TRUE(cache.load(k, "own")) << k;

    for (int i = 0; i < 4; ++i)
        fs::last_write_time(cache.entryPath(order[i], "own"), now - std::chrono::hours(10 - i));
    // The oldest is read: it is now the last to go.
    ASSERT_TRUE(cache.load(3, "own"));
    cache.prune(3 * one);  // down to three quarters of that: two stay, the two used longest ago go
    EXPECT_FALSE(cache.load(1, "own"));
    EXPECT_FALSE(cache.load(4, "own"));
    EXPECT_TRUE(cache.load(2, "own"));
    EXPECT_TRUE(cache.load(3, "own"));
}

TEST_F(RasterCacheEntries, WithoutAFolderNothingIsKept) {
    RasterCache none{fs::path{}};
    EXPECT_FALSE(none.store(1, "own", picture));
    EXPECT_FALSE(none.load(1, "own"));
    // A folder that cannot be made (a file is in the way): the store fails, nothing breaks.
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    RasterCache blocked(dir / "file" / "cache");
    EXPECT_FALSE(blocked.store(1, "own", picture));
    EXPECT_FALSE(blocked.load(1, "own"));
}

}  // namespace
}  // namespace glim
