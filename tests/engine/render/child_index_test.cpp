// The child index finds exactly the children a brute-force overlap test finds, in any region,
// with children it cannot place always included.
#include "engine/render/child_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace glim {
namespace {

// Edges count as inside, so rectangles that merely touch overlap. A NaN coordinate makes its
// comparison false, so such a rectangle overlaps nothing here.
bool overlaps(const Rect& a, const Rect& b) {
    return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() &&
           b.yMin() <= a.yMax();
}

// Child i is bit i % 64 of word i / 64: child 70 is bit 6 of word 1. The vector must already hold
// that word.
bool has(const std::vector<std::uint64_t>& bits, int i) {
    return (bits[static_cast<std::size_t>(i) / 64] >> (i % 64)) & 1;
}

TEST(ChildIndex, FindsWhatABruteForceSearchFinds) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-500, 500), small(0, 30), big(0, 600);
    std::vector<std::optional<Rect>> bounds;
    for (int i = 0; i < 700; ++i) {
        if (i % 97 == 0) {
            bounds.push_back(std::nullopt);  // placed nowhere: always visited
        } else if (i % 101 == 0) {
            bounds.push_back(Rect{pos(rng), pos(rng), big(rng), big(rng)});  // spans many buckets
        } else if (i == 350) {
            bounds.push_back(Rect{std::numeric_limits<float>::quiet_NaN(), 0, 10, 10});
        } else if (i == 351) {
            bounds.push_back(Rect{-3e38f, 0, 3e38f, 10});  // the area's width overflows
        } else {
            bounds.push_back(Rect{pos(rng), pos(rng), small(rng), small(rng)});
        }
    }
    ChildIndex index;
    index.build(bounds);
    ASSERT_EQ(index.size(), 700);
    std::vector<std::uint64_t> bits;
    for (int q = 0; q < 200; ++q) {
        // Origins reach 750, beyond where children start. The remainders make every third region
        // zero wide and every second zero high, so each sixth is a single point.
        Rect region{pos(rng) * 1.5f, pos(rng) * 1.5f, big(rng) * (q % 3), big(rng) * (q % 2)};
        index.query(region, bits);
        for (int i = 0; i < 700; ++i) {
            const auto& b = bounds[static_cast<std::size_t>(i)];
            // The NaN child needs its own test because overlaps() would reject it, yet the index
            // must report it.
            bool want = !b || std::isnan(b->x) || overlaps(region, *b);
            ASSERT_EQ(has(bits, i), want) << "child " << i << " query " << q;
        }
    }
}

TEST(ChildIndex, ChildrenThatAllShareOnePointAndAnIndexWithNoneWork) {
    std::vector<std::optional<Rect>> same(300, Rect{5, 5, 0, 0});
    ChildIndex index;
    index.build(same);
    std::vector<std::uint64_t> bits;
    index.query({0, 0, 10, 10}, bits);
    for (int i = 0; i < 300; ++i) EXPECT_TRUE(has(bits, i));
    // The same vector still holds the first query's set bits, so this passes only if query()
    // clears them.
    index.query({6, 6, 10, 10}, bits);
    for (int i = 0; i < 300; ++i) EXPECT_FALSE(has(bits, i));

    // Rebuilding must drop the earlier 300 children, and the query must empty the vector too.
    index.build({});
    index.query({0, 0, 10, 10}, bits);
    EXPECT_TRUE(bits.empty());
}

}  // namespace
}  // namespace glim
