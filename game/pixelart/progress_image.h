// ProgressImage: reading back the saved paint layer of a picture, with bad files set aside.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/gfx/texture2d.h"

namespace glim::ProgressImage {

/// `<folder>/<category>/<item>grey.png`, built from the two numbers only.
std::filesystem::path path(const std::filesystem::path& folder, int category, int item);

/// The saved paint layer, decoded, when it is a readable picture of width x height. nullptr when
/// there is none or the file is empty (a fresh layer is wanted). A file that cannot be decoded,
/// has another size, is far larger than such a picture can be (checked before it is read), or is
/// a folder or a link out of the data folder, is renamed to `<name>.corrupt-<time>` (never
/// deleted, never followed), with a warning, and also reads as nullptr.
std::shared_ptr<Texture2D> read(const std::filesystem::path& file, int width, int height);

/// The largest file a saved layer of width x height may be.
std::uintmax_t largestFile(int width, int height);

}  // namespace glim::ProgressImage
