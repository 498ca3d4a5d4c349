// Reads an animated WebP back frame by frame with libwebp's animation decoder, for tests.
#pragma once

#include <webp/demux.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/gfx/color.h"

namespace glim::test {

struct WebPAnimation {
    int width = 0, height = 0, loopCount = -1;
    /// Each frame whole, as a viewer shows it: rows from the top.
    std::vector<std::vector<Color32>> frames;
    /// When each frame ends, in milliseconds from the start.
    std::vector<int> endsMs;
    /// Pixel (x, y) of frame k, y from the top.
    Color32 at(std::size_t k, int x, int y) const {
        return frames[k][static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)];
    }
};

inline std::optional<WebPAnimation> decodeWebPAnimation(const std::vector<std::uint8_t>& bytes) {
    WebPData data{bytes.data(), bytes.size()};
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return std::nullopt;
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* dec = WebPAnimDecoderNew(&data, &options);
    if (!dec) return std::nullopt;
    WebPAnimInfo info;
    WebPAnimation out;
    if (WebPAnimDecoderGetInfo(dec, &info)) {
        out.width = static_cast<int>(info.canvas_width);
        out.height = static_cast<int>(info.canvas_height);
        out.loopCount = static_cast<int>(info.loop_count);
        const std::size_t n = static_cast<std::size_t>(out.width) * out.height;
        while (WebPAnimDecoderHasMoreFrames(dec)) {
            std::uint8_t* rgba = nullptr;
            int timestamp = 0;
            if (!WebPAnimDecoderGetNext(dec, &rgba, &timestamp)) break;
            std::vector<Color32> f(n);
            for (std::size_t i = 0; i < n; ++i)
                f[i] = {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]};
            out.frames.push_back(std::move(f));
            out.endsMs.push_back(timestamp);
        }
    }
    WebPAnimDecoderDelete(dec);
    if (out.frames.empty()) return std::nullopt;
    return out;
}

}  // namespace glim::test
