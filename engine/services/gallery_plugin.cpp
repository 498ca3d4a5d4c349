// Announcing picture files to the gallery: the desktop copy and the scripted test plug-in.
#include "engine/services/gallery_plugin.h"

#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/services/gallery.h"

namespace glim {

namespace fs = std::filesystem;

int DesktopGalleryPlugin::addImageToGallery(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        log::warning("gallery: there is no picture file {}", path);
        return Denied;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without end of file, and answers
    // NotSaved.
    if (!in.good() && !in.eof()) return NotSaved;
    DesktopGallery gallery(root_.empty() ? Gallery::picturesFolder() / "Glimmerly" : root_);
    fs::path p(path);
    // The album is the name of the folder holding the file: "/tmp/Looks/a.png" goes to album
    // "Looks". A bare "a.png" has no parent folder, so its empty album name becomes "Pictures".
    std::string album = p.parent_path().filename().string();
    if (!Gallery::isPlainName(album)) album = "Pictures";
    return gallery.saveImage(bytes, album, p.filename().string()) ? Saved : NotSaved;
}

int ScriptedGalleryPlugin::addImageToGallery(const std::string& path) {
    calls.push_back(path);
    if (answers.empty()) return Saved;
    // The call was recorded above, so the count is at least 1 and the index cannot wrap below
    // zero. With two answers, calls 1, 2 and 3 read indexes 0, 1 and 1.
    std::size_t i = std::min(calls.size(), answers.size()) - 1;
    return answers[i];
}

}  // namespace glim
