// The two flood fills on a 2048 x 2048 texture, against OpenCV's cv::floodFill doing the same
// fill on the same texture (pixels read out, filled, written back). The RGBA8 pixels seen as
// CV_32SC1 give OpenCV an exact-colour fill; the border fill is OpenCV's fill of the non-border
// region of a 0/1 picture of the border, painted back into the texture.
//
// Pictures: "open" is one colour (every pixel filled); "serpentine" has a wall every 16 columns
// with a gap alternately at the top and the bottom, so the fill winds through one long corridor
// (many short spans, many seeds).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/gfx/texture2d.h"
#include "game/pixelart/texture_extension.h"

#if defined(GLIM_HAVE_OPENCV)
#include <opencv2/imgproc.hpp>
#endif

namespace glim {
namespace {

constexpr int Size = 2048;
constexpr Color32 Paper{250, 240, 230, 255}, Wall{40, 20, 60, 255};
const Color Fill{0.9f, 0.3f, 0.5f, 1};

std::vector<Color32> picture(bool serpentine) {
    std::vector<Color32> px(static_cast<std::size_t>(Size) * Size, Paper);
    if (!serpentine) return px;
    for (int x = 8; x < Size; x += 16) {
        bool gapAtTop = (x / 16) % 2 == 0;
        for (int y = 0; y < Size; ++y) {
            bool gap = gapAtTop ? y >= Size - 4 : y < 4;
            if (!gap) px[static_cast<std::size_t>(y) * Size + x] = Wall;
        }
    }
    return px;
}

struct Board {
    std::vector<Color32> original;
    std::shared_ptr<Texture2D> tex = Texture2D::create(Size, Size);
    explicit Board(bool serpentine) : original(picture(serpentine)) {
        log::setEcho(false);
        reset();
    }
    void reset() { tex->setPixels32(original); }
};

void AreaFillOurs(benchmark::State& state) {
    Board b(state.range(0) != 0);
    for (auto _ : state) {
        TextureExtension::FloodFillArea(*b.tex, 1, 1, Fill);
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
}

void BorderFillOurs(benchmark::State& state) {
    Board b(state.range(0) != 0);
    for (auto _ : state) {
        TextureExtension::FloodFillBorder(*b.tex, 1, 1, Fill, Wall.toColor());
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
}

#if defined(GLIM_HAVE_OPENCV)
std::int32_t word(Color32 c) {
    std::int32_t w;
    std::memcpy(&w, &c, 4);
    return w;
}

void AreaFillOpenCV(benchmark::State& state) {
    Board b(state.range(0) != 0);
    const std::int32_t fill = word(Fill.to32());
    for (auto _ : state) {
        std::vector<Color32> px = b.tex->getPixels32();
        cv::Mat m(Size, Size, CV_32SC1, px.data());
        cv::floodFill(m, cv::Point(1, 1), cv::Scalar(fill), nullptr, cv::Scalar(0), cv::Scalar(0),
                      4);
        b.tex->setPixels32(px);
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
}

void BorderFillOpenCV(benchmark::State& state) {
    Board b(state.range(0) != 0);
    const Color32 fill = Fill.to32();
    const std::uint32_t wall = std::bit_cast<std::uint32_t>(Wall);
    for (auto _ : state) {
        std::vector<Color32> px = b.tex->getPixels32();
        cv::Mat walls(Size, Size, CV_8UC1);
        for (int y = 0; y < Size; ++y) {
            auto* row = walls.ptr<std::uint8_t>(y);
            const Color32* src = px.data() + static_cast<std::size_t>(y) * Size;
            for (int x = 0; x < Size; ++x) row[x] = std::bit_cast<std::uint32_t>(src[x]) == wall;
        }
        cv::Mat mask = cv::Mat::zeros(Size + 2, Size + 2, CV_8UC1);
        cv::floodFill(walls, mask, cv::Point(1, 1), cv::Scalar(2), nullptr, cv::Scalar(0),
                      cv::Scalar(0), 4 | cv::FLOODFILL_MASK_ONLY | (1 << 8));
        for (int y = 0; y < Size; ++y) {
            const auto* row = mask.ptr<std::uint8_t>(y + 1) + 1;
            Color32* dst = px.data() + static_cast<std::size_t>(y) * Size;
            for (int x = 0; x < Size; ++x)
                if (row[x]) dst[x] = fill;
        }
        b.tex->setPixels32(px);
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
}
#endif

// 0: open, 1: serpentine.
BENCHMARK(AreaFillOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BorderFillOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#if defined(GLIM_HAVE_OPENCV)
BENCHMARK(AreaFillOpenCV)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BorderFillOpenCV)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace glim
