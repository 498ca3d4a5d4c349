// AnimatedWebP: WebPAnimEncoder (libwebpmux) with lossless frames.
#include "engine/gfx/animated_webp.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>

#include "engine/core/log.h"

namespace glim {

struct AnimatedWebP::Encoder {
    WebPAnimEncoder* anim = nullptr;
    ~Encoder() {
        if (anim) WebPAnimEncoderDelete(anim);
    }
};

AnimatedWebP::AnimatedWebP(int width, int height, int effort)
    : encoder_(std::make_unique<Encoder>()),
      width_(width),
      height_(height),
      effort_(std::clamp(effort, 0, 9)) {
    if (width <= 0 || height <= 0 || width > WEBP_MAX_DIMENSION || height > WEBP_MAX_DIMENSION) {
        log::error("AnimatedWebP: no animation can be {} x {}", width, height);
        return;
    }
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) {
        log::error("AnimatedWebP: this libwebp does not match the one built against");
        return;
    }
    options.anim_params.loop_count = 0;
    // Every frame lossless, so the last one is the finished picture to the pixel.
    options.allow_mixed = 0;
    encoder_->anim = WebPAnimEncoderNew(width, height, &options);
    ok_ = encoder_->anim != nullptr;
    if (!ok_) log::error("AnimatedWebP: the encoder could not be made");
}

AnimatedWebP::~AnimatedWebP() = default;

bool AnimatedWebP::add(const Color32* pixels, int durationMs) {
    if (!ok_ || !pixels) return false;
    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, effort_)) {
        ok_ = false;
        return false;
    }
    // Exact: a fully clear pixel keeps its colour, as the texture holds it.
    config.exact = 1;
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) {
        ok_ = false;
        return false;
    }
    picture.use_argb = 1;
    picture.width = width_;
    picture.height = height_;
    const int stride = width_ * 4;
    // Textures hold their rows from the bottom; WebP from the top: walk the rows backwards.
    const auto* last = reinterpret_cast<const std::uint8_t*>(pixels) +
                       static_cast<std::size_t>(height_ - 1) * stride;
    bool good = WebPPictureImportRGBA(&picture, last, -stride) &&
                WebPAnimEncoderAdd(encoder_->anim, &picture, timestampMs_, &config);
    if (!good)
        log::error("AnimatedWebP: frame {} could not be added: {}", frames_,
                   WebPAnimEncoderGetError(encoder_->anim));
    WebPPictureFree(&picture);
    if (!good) {
        ok_ = false;
        return false;
    }
    timestampMs_ += std::max(1, durationMs);
    ++frames_;
    return true;
}

std::vector<std::uint8_t> AnimatedWebP::finish() {
    std::vector<std::uint8_t> out;
    if (!ok_ || frames_ == 0) {
        log::error("AnimatedWebP: nothing to write");
        return out;
    }
    WebPData data;
    WebPDataInit(&data);
    // The last add's end time gives the last frame its length.
    if (WebPAnimEncoderAdd(encoder_->anim, nullptr, timestampMs_, nullptr) &&
        WebPAnimEncoderAssemble(encoder_->anim, &data))
        out.assign(data.bytes, data.bytes + data.size);
    else
        log::error("AnimatedWebP: the animation could not be put together: {}",
                   WebPAnimEncoderGetError(encoder_->anim));
    WebPDataClear(&data);
    encoder_.reset();
    ok_ = false;
    return out;
}

}  // namespace glim
