// ProgressImage: the saved paint layer on disk.
#include "game/pixelart/progress_image.h"

#include "engine/store/data_folder.h"

#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/gfx/image_codec.h"

namespace glim::ProgressImage {

namespace fs = std::filesystem;

namespace {
void setAside(const fs::path& file, const std::string& why) {
    const std::string base = file.string() + ".corrupt-" + fileTimestamp();
    fs::path kept(base);
    std::error_code ec;
    for (int n = 2; fs::exists(kept, ec); ++n) kept = fs::path(base + "-" + std::to_string(n));
    fs::rename(file, kept, ec);
    if (ec)
        log::warning("The saved picture {} {}; it could not be moved aside ({}), starting afresh",
                     file.string(), why, ec.message());
    else
        log::warning("The saved picture {} {}; kept as {}, starting afresh", file.string(), why,
                     kept.filename().string());
}

}  // namespace

fs::path path(const fs::path& folder, int category, int item) {
    return folder / std::to_string(category) / (std::to_string(item) + "grey.png");
}

std::shared_ptr<Texture2D> read(const fs::path& file, int width, int height) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (bytes.empty()) return nullptr;
    auto image = image_codec::decode(bytes, file.string(), Texture2D::MaxSize);
    if (!image) {
        setAside(file, "cannot be read");
        return nullptr;
    }
    if (image->width != width || image->height != height) {
        setAside(file, "is " + std::to_string(image->width) + " x " +
                           std::to_string(image->height) + ", not " + std::to_string(width) +
                           " x " + std::to_string(height));
        return nullptr;
    }
    auto tex = Texture2D::create(width, height);
    tex->setPixels32(image->pixels);
    return tex;
}

}  // namespace glim::ProgressImage
