// GalleryPlugin: the platform call that announces a written picture file to the device gallery.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace glim {

class GalleryPlugin {
  public:
    /// Answers of addImageToGallery.
    static constexpr int NotSaved = 0;  ///< not in the gallery yet; ask again
    static constexpr int Saved = 1;
    static constexpr int Denied = 2;  ///< the platform refused

    virtual ~GalleryPlugin() = default;
    /// Asks the gallery to take the picture file at `path`.
    virtual int addImageToGallery(const std::string& path) = 0;
};

/// Desktop: copies the file into the gallery folder (`<pictures>/Glimmerly`) and answers from the
/// copy: Saved when it is there, NotSaved when it could not be made (so the caller asks again),
/// Denied when there is no such picture file.
class DesktopGalleryPlugin : public GalleryPlugin {
  public:
    /// Empty: Gallery::picturesFolder() / "Glimmerly".
    explicit DesktopGalleryPlugin(std::filesystem::path root = {}) : root_(std::move(root)) {}
    int addImageToGallery(const std::string& path) override;

  private:
    std::filesystem::path root_;
};

/// Tests: answers from a list (the last answer repeats; an empty list answers Saved) and records
/// every path it was asked about.
class ScriptedGalleryPlugin : public GalleryPlugin {
  public:
    explicit ScriptedGalleryPlugin(std::vector<int> answers = {}) : answers(std::move(answers)) {}
    int addImageToGallery(const std::string& path) override;
    std::vector<int> answers;
    std::vector<std::string> calls;
};

}  // namespace glim
