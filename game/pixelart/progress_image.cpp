// ProgressImage: the saved paint layer on disk.
#include "game/pixelart/progress_image.h"

#include "engine/store/data_folder.h"

#include <algorithm>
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

std::uintmax_t largestFile(int width, int height) {
    // An unfiltered, uncompressed PNG of the picture, with room for its chunks and metadata.
    const auto raw = static_cast<std::uintmax_t>(width) * static_cast<std::uintmax_t>(height) * 4 +
                     static_cast<std::uintmax_t>(height);
    return 2 * raw + 64 * 1024;
}

std::shared_ptr<Texture2D> read(const fs::path& file, int width, int height) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(file, ec);
    if (ec || link.type() == fs::file_type::not_found) return nullptr;
    if (!DataFolder::staysInside(file)) {
        // Never read through a link out of the data folder. A link in the file's place is set
        // aside so the next save writes a real file; a linked folder is left as it is.
        if (link.type() == fs::file_type::symlink)
            setAside(file, "is a link that leads outside the data folder");
        else
            log::warning("The saved picture {} lies behind a link out of the data folder; not read",
                         file.string());
        return nullptr;
    }
    const fs::file_status target = fs::status(file, ec);
    if (ec) return nullptr;
    if (target.type() != fs::file_type::regular) {
        if (link.type() == fs::file_type::directory || link.type() == fs::file_type::symlink)
            setAside(file, "is not a file");
        return nullptr;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size == 0) return nullptr;
    if (size > largestFile(width, height)) {
        setAside(file, "is " + std::to_string(size) + " bytes, far more than a " +
                           std::to_string(width) + " x " + std::to_string(height) +
                           " picture takes");
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (bytes.empty()) return nullptr;
    // A header declaring more than the picture's size is refused before any pixel is allocated.
    auto image = image_codec::decode(bytes, file.string(), std::max(width, height));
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
