// The desktop gallery (the XDG pictures folder) and the recording one.
#include "engine/services/gallery.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"

namespace glim {

namespace fs = std::filesystem;

bool Gallery::isPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The cast to unsigned char matters where char is signed: bytes of 0x80 and above, as in UTF-8
    // names, would compare as negative and be refused as control characters.
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

namespace {

std::string env(const char* name) {
    // An unset variable and one set to nothing both come back empty, so callers need a single
    // test.
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The line XDG_PICTURES_DIR="$HOME/Pictures" of user-dirs.dirs, as xdg-user-dir reads it: only
// "$HOME/..." or an absolute path count.
std::optional<fs::path> picturesFromUserDirs(const std::string& home) {
    std::string config = env("XDG_CONFIG_HOME");
    fs::path file =
        (config.empty() ? fs::path(home) / ".config" : fs::path(config)) / "user-dirs.dirs";
    // When the file is missing, the first getline fails and the result is nullopt.
    std::ifstream in(file);
    std::string line;
    constexpr std::string_view Key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        // A prefix test: a commented or indented line does not match.
        if (line.rfind(Key, 0) != 0) continue;
        std::string v = line.substr(Key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        if (v.rfind("$HOME", 0) == 0) {
            // "$HOME" is five characters long. With home "/home/user", "$HOME/Bilder" leaves
            // "/Bilder" and gives "/home/user/Bilder", while "$HOMEWORK" leaves "WORK" and is
            // skipped.
            std::string rest = v.substr(5);
            if (!rest.empty() && rest.front() != '/') continue;
            if (rest.empty() || rest == "/") continue;  // the home folder itself is no gallery
            return fs::path(home + rest);
        }
        // Any other value is passed over and the search goes on, so the first usable line wins.
        if (!v.empty() && v.front() == '/') return fs::path(v);
    }
    return std::nullopt;
}

}  // namespace

fs::path Gallery::picturesFolder() {
    std::string home = env("HOME");
    if (home.empty()) home = ".";
    if (auto p = picturesFromUserDirs(home)) return *p;
    return fs::path(home) / "Pictures";
}

fs::path DesktopGallery::root() const {
    return root_.empty() ? picturesFolder() / "Glimmerly" : root_;
}

bool DesktopGallery::saveImage(std::span<const std::uint8_t> bytes, const std::string& album,
                               const std::string& fileName) {
    // Both names are checked before they are joined to the root, since a separator or ".." could
    // lead out of the gallery folder.
    if (!isPlainName(album) || !isPlainName(fileName)) {
        log::warning("gallery: refused the name '{}' / '{}'", album, fileName);
        return false;
    }
    if (bytes.empty()) {
        log::warning("gallery: nothing to save as '{}'", fileName);
        return false;
    }
    fs::path folder = root() / album;
    fs::path stem = fs::path(fileName).stem(), ext = fs::path(fileName).extension();
    fs::path target = folder / fileName;
    std::error_code ec;
    // Numbering starts at 2 because the unnumbered file counts as the first: when "look.png" is
    // taken, "look (2).png" is tried, then "look (3).png". With the error code, exists() does not
    // throw; a failed query reads as a free name and ends the search.
    for (int n = 2; fs::exists(target, ec); ++n)
        target = folder / (stem.string() + " (" + std::to_string(n) + ")" + ext.string());
    if (!writeFileAtomically(target, bytes)) return false;
    // Set only after the write succeeded, so a failed save leaves the previous path in place.
    lastSaved_ = target;
    log::info("gallery: saved {}", target.string());
    return true;
}

bool RecordingGallery::saveImage(std::span<const std::uint8_t> bytes, const std::string& album,
                                 const std::string& fileName) {
    // A refused save leaves no entry in the list.
    if (refuse) return false;
    saved.push_back({album, fileName, {bytes.begin(), bytes.end()}});
    log::info("gallery: saved {}/{}", album, fileName);
    return true;
}

}  // namespace glim
