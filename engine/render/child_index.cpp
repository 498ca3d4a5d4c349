// A uniform grid of buckets over the children's bounds, stored bucket by bucket.
#include "engine/render/child_index.h"

#include <algorithm>
#include <cmath>

namespace glim {

namespace {

constexpr int MaxSide = 512;
// A child spanning more buckets than this is tested on its own rather than listed in each.
constexpr int MaxBucketsPerChild = 16;

/// The bucket along one axis holding v; clamped as a float first, so that a point far outside
/// (or a tiny bucket size) never overflows the conversion to int.
int bucketOf(float v, float origin, float size, int n) {
    float at = std::floor((v - origin) / size);
    if (!(at > 0)) return 0;  // and NaN
    if (at >= static_cast<float>(n - 1)) return n - 1;
    return static_cast<int>(at);
}

bool overlapsRect(const Rect& a, const Rect& b) {
    return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() &&
           b.yMin() <= a.yMax();
}

}  // namespace

void ChildIndex::build(const std::vector<std::optional<Rect>>& bounds) {
    count_ = static_cast<int>(bounds.size());
    always_.assign((bounds.size() + 63) / 64, 0);
    items_.clear();
    large_.clear();
    start_.clear();

    int bounded = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < count_; ++i) {
        const auto& b = bounds[static_cast<std::size_t>(i)];
        // Non-finite bounds (a NaN position) cannot be placed: always visit such a child.
        if (!b || !std::isfinite(b->x) || !std::isfinite(b->y) || !std::isfinite(b->width) ||
            !std::isfinite(b->height)) {
            always_[static_cast<std::size_t>(i) / 64] |= 1ull << (i % 64);
            continue;
        }
        if (bounded++ == 0) {
            x0 = b->xMin(), y0 = b->yMin(), x1 = b->xMax(), y1 = b->yMax();
        } else {
            x0 = std::min(x0, b->xMin()), y0 = std::min(y0, b->yMin());
            x1 = std::max(x1, b->xMax()), y1 = std::max(y1, b->yMax());
        }
    }
    minX_ = x0, minY_ = y0, maxX_ = x1, maxY_ = y1;
    if (bounded == 0) {
        cols_ = rows_ = 0;
        return;
    }
    // About one child per bucket, buckets shaped like the area.
    float w = std::max(x1 - x0, 1e-6f), h = std::max(y1 - y0, 1e-6f);
    // Kept in floats until clamped: bounds far apart make the area infinite.
    float side = std::ceil(std::sqrt(static_cast<float>(bounded) * w / h));
    if (!(side >= 1)) side = 1;
    cols_ = side >= static_cast<float>(MaxSide) ? MaxSide : static_cast<int>(side);
    rows_ =
        std::clamp(static_cast<int>(std::ceil(static_cast<float>(bounded) / cols_)), 1, MaxSide);
    cellW_ = w / static_cast<float>(cols_);
    cellH_ = h / static_cast<float>(rows_);

    auto span = [&](const Rect& r, int& c0, int& c1, int& r0, int& r1) {
        c0 = bucketOf(r.xMin(), minX_, cellW_, cols_);
        c1 = bucketOf(r.xMax(), minX_, cellW_, cols_);
        r0 = bucketOf(r.yMin(), minY_, cellH_, rows_);
        r1 = bucketOf(r.yMax(), minY_, cellH_, rows_);
    };
    std::vector<int> counts(static_cast<std::size_t>(cols_) * rows_ + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count_; ++i) {
            if (always_[static_cast<std::size_t>(i) / 64] & (1ull << (i % 64))) continue;
            const Rect& r = *bounds[static_cast<std::size_t>(i)];
            int c0, c1, r0, r1;
            span(r, c0, c1, r0, r1);
            if ((c1 - c0 + 1) * (r1 - r0 + 1) > MaxBucketsPerChild) {
                if (pass == 0) large_.push_back({r, i});
                continue;
            }
            for (int row = r0; row <= r1; ++row)
                for (int col = c0; col <= c1; ++col) {
                    auto bucket = static_cast<std::size_t>(row * cols_ + col);
                    if (pass == 0)
                        ++counts[bucket];
                    else
                        items_[static_cast<std::size_t>(start_[bucket] + counts[bucket]++)] = {r,
                                                                                               i};
                }
        }
        if (pass == 0) {
            start_.assign(counts.size(), 0);
            for (std::size_t b = 1; b < counts.size(); ++b)
                start_[b] = start_[b - 1] + counts[b - 1];
            items_.resize(static_cast<std::size_t>(start_.back()));
            std::fill(counts.begin(), counts.end(), 0);
        }
    }
}

void ChildIndex::query(const Rect& region, std::vector<std::uint64_t>& bits) const {
    bits = always_;
    // The area's edges are kept as they are: x + width loses a far edge next to a huge one.
    bool inArea = region.xMin() <= maxX_ && minX_ <= region.xMax() && region.yMin() <= maxY_ &&
                  minY_ <= region.yMax();
    if (cols_ == 0 || !inArea) {
        for (const Item& it : large_)
            if (overlapsRect(region, it.bounds))
                bits[static_cast<std::size_t>(it.child) / 64] |= 1ull << (it.child % 64);
        return;
    }
    int c0 = bucketOf(region.xMin(), minX_, cellW_, cols_);
    int c1 = bucketOf(region.xMax(), minX_, cellW_, cols_);
    int r0 = bucketOf(region.yMin(), minY_, cellH_, rows_);
    int r1 = bucketOf(region.yMax(), minY_, cellH_, rows_);
    for (int row = r0; row <= r1; ++row) {
        auto b0 = static_cast<std::size_t>(row * cols_ + c0);
        auto b1 = static_cast<std::size_t>(row * cols_ + c1);
        for (int k = start_[b0]; k < start_[b1 + 1]; ++k) {
            const Item& it = items_[static_cast<std::size_t>(k)];
            if (overlapsRect(region, it.bounds))
                bits[static_cast<std::size_t>(it.child) / 64] |= 1ull << (it.child % 64);
        }
    }
    for (const Item& it : large_)
        if (overlapsRect(region, it.bounds))
            bits[static_cast<std::size_t>(it.child) / 64] |= 1ull << (it.child % 64);
}

}  // namespace glim
