// Gallery: the device's picture gallery, where saved looks and screenshots are shown to the player.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace glim {

class Gallery {
  public:
    virtual ~Gallery() = default;
    /// Stores encoded picture bytes (PNG or JPEG) as `fileName` in the album; false when the
    /// platform refused or the picture could not be stored.
    virtual bool saveImage(std::span<const std::uint8_t> bytes, const std::string& album,
                           const std::string& fileName) = 0;

    /// A name that can stand as one file or folder name: not empty, not "." or "..", no
    /// separators and no control characters.
    static bool isPlainName(const std::string& name);
    /// The desktop pictures folder: XDG_PICTURES_DIR from the user's user-dirs.dirs (what
    /// `xdg-user-dir PICTURES` reports), else $HOME/Pictures.
    static std::filesystem::path picturesFolder();
};

/// Desktop: `<pictures>/Glimmerly/<album>/<fileName>`; a name already taken gets " (2)", " (3)"
/// ... so that no earlier picture is replaced.
class DesktopGallery : public Gallery {
  public:
    /// Empty: Gallery::picturesFolder() / "Glimmerly", looked up at each save.
    explicit DesktopGallery(std::filesystem::path root = {}) : root_(std::move(root)) {}
    bool saveImage(std::span<const std::uint8_t> bytes, const std::string& album,
                   const std::string& fileName) override;
    std::filesystem::path root() const;
    /// The file the last successful save wrote.
    const std::filesystem::path& lastSaved() const { return lastSaved_; }

  private:
    std::filesystem::path root_;
    std::filesystem::path lastSaved_;
};

/// Tests and headless runs: keeps what it was given; `refuse` makes every save fail.
class RecordingGallery : public Gallery {
  public:
    struct Saved {
        std::string album, fileName;
        std::vector<std::uint8_t> bytes;
    };
    bool saveImage(std::span<const std::uint8_t> bytes, const std::string& album,
                   const std::string& fileName) override;
    std::vector<Saved> saved;
    bool refuse = false;
};

}  // namespace glim
