// ScreenshotManager: writes textures and screen grabs as picture files in the data folder and
// hands them to the device gallery.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/gfx/rect.h"
#include "engine/gfx/texture2d.h"

namespace glim {

template <class T>
class TypeBuilder;
class GalleryPlugin;

/// Handlers called with one value, in the order they subscribed.
template <class T>
class CaptureEvent {
  public:
    int subscribe(std::function<void(T)> handler) {
        handlers_.emplace_back(++nextId_, std::move(handler));
        return nextId_;
    }
    void unsubscribe(int id) {
        std::erase_if(handlers_, [id](auto& h) { return h.first == id; });
    }
    bool hasSubscribers() const { return !handlers_.empty(); }
    void raise(const T& value) const {
        auto handlers = handlers_;
        for (auto& h : handlers) h.second(value);
    }
    void clear() { handlers_.clear(); }

  private:
    std::vector<std::pair<int, std::function<void(T)>>> handlers_;
    int nextId_ = 0;
};

class ScreenshotManager : public Behaviour {
  public:
    enum class ImageType { IMAGE = 0, SCREENSHOT = 1 };
    enum class SaveStatus { NOTSAVED = 0, SAVED = 1, DENIED = 2, TIMEOUT = 3 };
    /// The gallery is asked at most this often ...
    static constexpr int GalleryAttempts = 30;
    /// ... this many real seconds apart.
    static constexpr float GalleryRetrySeconds = 0.5f;

    /// Each grabbed screenshot; a subscriber takes the texture over.
    static CaptureEvent<std::shared_ptr<Texture2D>> OnScreenshotTaken;
    /// A screenshot save ended: its path, or "DENIED" or "TIMEOUT".
    static CaptureEvent<std::string> OnScreenshotSaved;
    /// A gallery image save ended: its path, or "DENIED" or "TIMEOUT".
    static CaptureEvent<std::string> OnImageSaved;
    static Ref<ScreenshotManager> instance;
    /// The service's host object, named "ScreenshotManager".
    static Ref<GameObject> go;
    /// The gallery plug-in, when the platform has one; nullptr otherwise.
    static GalleryPlugin* obj();

    /// Adverts drawn into the game's own frame (the desktop's) keep out of this frame and the
    /// next, so a picture of the look taken at the end of either holds no advert.
    static void keepAdvertsOutOfCapture();

    /// The service object, created on first use (in the active scene, not kept across loads).
    static ScreenshotManager& Instance();
    void awake() override;

    // Each returns whether a file was written. File and folder names lose their blanks; a name
    // that is not one plain file or folder name is refused.
    /// Grabs `screenArea` (screen pixels; all zero = the whole screen) at the end of the frame.
    static void SaveScreenshot(std::string fileName, std::string albumName, std::string fileType,
                               Rect screenArea);
    /// `<filePath>/Assets/<fileName><ext>`.
    static bool SaveAssets(const Texture2D* texture, std::string fileName, std::string filePath,
                           std::string fileType);
    /// `<data>/MyWork/<fileName>_<time><ext>`; then deletes `<fileName>temp<ext>` from Temp.
    static bool SaveImage(const Texture2D* texture, std::string fileName, std::string category,
                          std::string fileType);
    /// `<data>/InspirationTemp/<fileName><ext>`.
    static bool SaveTempImageInspiration(const Texture2D* texture, std::string fileName,
                                         std::string fileType);
    /// `<data>/<product>/<fileName>_<time><ext>`, then handed to the gallery.
    static bool SaveImageGallery(const Texture2D* texture, std::string fileName,
                                 std::string fileType);
    /// Where SaveTempImage writes: `<data>/<folderName>/<fileName><ext>`; nothing (logged) for a
    /// name or folder that is not a plain name.
    static std::optional<std::filesystem::path> TempImagePath(std::string fileName,
                                                              const std::string& fileType,
                                                              const std::string& folderName);
    /// `<data>/<folderName>/<fileName><ext>`.
    static bool SaveTempImage(const Texture2D* texture, std::string fileName, std::string fileType,
                              std::string folderName);

    /// The screen grab: end of frame, read, gallery, encode, report, hand over.
    Routine GrabScreenshot(std::string fileName, std::string albumName, std::string fileType,
                           RectInt screenArea);
    /// Writes the bytes and asks the gallery until it answers, at most GalleryAttempts times.
    Routine Save(std::vector<std::uint8_t> bytes, std::string path, ImageType imageType);
    /// Waits `delay` seconds of real time, one frame at a time.
    Routine Wait(float delay);

    /// The local time as "yyyy-MM-dd_HH-mm-ss".
    static std::string timeStamp();
    /// The local time in a strftime format.
    static std::string localTime(const char* format);

    static void describe(TypeBuilder<ScreenshotManager>& t);

  private:
    static bool SaveTextureToFile(const std::filesystem::path& path, const Texture2D& texture,
                                  bool jpeg = false);
    static void DeleteTempImage(const std::string& Name);
    static void prepareFolder(const std::filesystem::path& folder, const char* message);
};

}  // namespace glim
