// ScreenshotManager: picture files in the data folder, screen grabs, and the gallery hand-over.
#include "game/capture/screenshot_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/clock_text.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gfx/screen.h"
#include "engine/meta/type_registry.h"
#include "engine/services/advert_sdk.h"
#include "engine/services/app_info.h"
#include "engine/services/gallery.h"
#include "engine/services/gallery_plugin.h"
#include "engine/services/screen_capture.h"
#include "engine/services/services.h"
#include "engine/store/data_folder.h"

namespace glim {

namespace fs = std::filesystem;

// Turns textures and screen grabs into PNG or JPEG files, in the data folder or a folder the
// caller gives, and passes some on to the device gallery. The static save calls get the one live
// service through Instance(), check name and picture, prepare the folder and write before they
// return. Screen grabs and gallery images go on in routines run by that service: GrabScreenshot()
// reads the finished frame and ends in Save(), which asks the gallery plug-in repeatedly and
// reports through the static events, since no return value can carry that answer.
CaptureEvent<std::shared_ptr<Texture2D>> ScreenshotManager::OnScreenshotTaken;
CaptureEvent<std::string> ScreenshotManager::OnScreenshotSaved;
CaptureEvent<std::string> ScreenshotManager::OnImageSaved;
Ref<ScreenshotManager> ScreenshotManager::instance;
Ref<GameObject> ScreenshotManager::go;

namespace {

constexpr const char* Created = "Directry SucessFully Created";
constexpr const char* CatchCreated = "Directry Catch SucessFully Created";

std::string withoutBlanks(std::string s) {
    std::erase(s, ' ');
    return s;
}

// Matches exactly: "png" gives ".png"; anything else, "PNG" included, gives ".jpg".
const char* extensionFor(const std::string& fileType) {
    return fileType == "png" ? ".png" : ".jpg";
}

/// A name from a caller stays one file or folder inside the folder it is meant for.
bool plain(const std::string& name, const char* what) {
    if (Gallery::isPlainName(name)) return true;
    log::warning("ScreenshotManager: refused the {} '{}'", what, name);
    return false;
}

bool haveTexture(const Texture2D* texture, const std::string& name) {
    if (texture && texture->width() > 0 && texture->height() > 0) return true;
    log::warning("ScreenshotManager: no picture to save as '{}'", name);
    return false;
}

}  // namespace

GalleryPlugin* ScreenshotManager::obj() {
    return Services::find<GalleryPlugin>();
}

ScreenshotManager& ScreenshotManager::Instance() {
    if (ScreenshotManager* live = instance.get(); live && !live->isDestroying()) return *live;
    GameObject& host = GameObject::create("ScreenshotManager");
    ScreenshotManager& s = host.addComponent<ScreenshotManager>();
    // Set here as in awake(), so the next Instance() call finds this object whether or not awake()
    // has run.
    instance = s;
    go = host;
    return s;
}

// Keeps one live service: a newcomer that finds another destroys its whole game object and leaves
// the static refs alone. One already being destroyed does not count, so the newcomer replaces it.
void ScreenshotManager::awake() {
    ScreenshotManager* live = instance.get();
    if (live && live != this && !live->isDestroying()) {
        destroy(&gameObject());
        return;
    }
    instance = this;
    go = gameObject();
}

std::string ScreenshotManager::localTime(const char* format) {
    return localTimeText(format);
}

// Has no blank, slash or colon, so it can stand in a file name. It counts to the second: two saves
// of one name within a second get the same path.
std::string ScreenshotManager::timeStamp() {
    return localTimeText("%Y-%m-%d_%H-%M-%S");
}

// Opening the folder serves as the test that it exists. A folder that cannot be made is only
// logged here; the write that follows decides the caller's result.
void ScreenshotManager::prepareFolder(const fs::path& folder, const char* message) {
    std::error_code ec;
    fs::directory_iterator list(folder, ec);
    if (!ec) return;
    log::info("{}", message);
    fs::create_directories(folder, ec);
    if (ec) log::error("ScreenshotManager: cannot create {}: {}", folder.string(), ec.message());
}

bool ScreenshotManager::SaveTextureToFile(const fs::path& path, const Texture2D& texture,
                                          bool jpeg) {
    std::vector<std::uint8_t> bytes = jpeg ? texture.encodeToJPG() : texture.encodeToPNG();
    // An empty buffer means encoding failed; stopping here leaves a file already at `path` as it
    // was.
    if (bytes.empty()) {
        log::error("ScreenshotManager: could not encode the picture for {}", path.string());
        return false;
    }
    return writeFileAtomically(path, bytes);
}

// Only the file name loses its blanks: "My Cat", "png" and "Temp" give Temp/MyCat.png in the data
// folder.
std::optional<fs::path> ScreenshotManager::TempImagePath(std::string fileName,
                                                         const std::string& fileType,
                                                         const std::string& folderName) {
    fileName = withoutBlanks(std::move(fileName));
    if (!plain(fileName, "file name") || !plain(folderName, "folder name")) return std::nullopt;
    return DataFolder::current() / folderName / (fileName + extensionFor(fileType));
}

bool ScreenshotManager::SaveTempImage(const Texture2D* texture, std::string fileName,
                                      std::string fileType, std::string folderName) {
    Instance();
    std::optional<fs::path> path = TempImagePath(fileName, fileType, folderName);
    if (!path || !haveTexture(texture, withoutBlanks(fileName))) return false;
    prepareFolder(path->parent_path(), Created);
    return SaveTextureToFile(*path, *texture, path->extension() == ".jpg");
}

bool ScreenshotManager::SaveTempImageInspiration(const Texture2D* texture, std::string fileName,
                                                 std::string fileType) {
    Instance();
    fileName = withoutBlanks(std::move(fileName));
    const std::string ext = extensionFor(fileType);
    // Checked before prepareFolder(), so a refused call makes no folder.
    if (!plain(fileName, "file name") || !haveTexture(texture, fileName)) return false;
    const fs::path folder = DataFolder::current() / "InspirationTemp";
    prepareFolder(folder, Created);
    const fs::path path = folder / (fileName + ext);
    log::warning("Inspiration Saved To Path ={}", path.string());
    return SaveTextureToFile(path, *texture, ext == ".jpg");
}

bool ScreenshotManager::SaveImage(const Texture2D* texture, std::string fileName,
                                  std::string /*category*/, std::string fileType) {
    Instance();
    const std::string ext = extensionFor(fileType);
    const std::string name = fileName + "_" + timeStamp();
    if (!plain(name, "file name") || !haveTexture(texture, name)) return false;
    const fs::path folder = DataFolder::current() / "MyWork";
    prepareFolder(folder, CatchCreated);
    const fs::path path = folder / (name + ext);
    log::warning("Image Saved To Path ={}", path.string());
    bool ok = SaveTextureToFile(path, *texture, ext == ".jpg");
    // Looks for the temporary file by name and extension: "cat" saved as png removes
    // "cattemp.png". `ok` was taken first, so this step does not change the result.
    DeleteTempImage(fileName + "temp" + ext);
    return ok;
}

bool ScreenshotManager::SaveAssets(const Texture2D* texture, std::string fileName,
                                   std::string filePath, std::string fileType) {
    Instance();
    std::string lower = fileType;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Looser than extensionFor(): "PNG" and "image/png" both give ".png".
    const std::string ext = lower.find("png") != std::string::npos ? ".png" : ".jpg";
    if (!plain(fileName, "file name") || !haveTexture(texture, fileName)) return false;
    const fs::path folder = fs::path(filePath) / "Assets";
    prepareFolder(folder, Created);
    return SaveTextureToFile(folder / (fileName + ext), *texture, ext == ".jpg");
}

bool ScreenshotManager::SaveImageGallery(const Texture2D* texture, std::string fileName,
                                         std::string fileType) {
    ScreenshotManager& self = Instance();
    const std::string name = withoutBlanks(fileName + "_" + timeStamp());
    if (!plain(name, "file name") || !haveTexture(texture, name)) return false;
    const bool png = fileType == "png";
    std::vector<std::uint8_t> bytes = png ? texture->encodeToPNG() : texture->encodeToJPG();
    const std::string ext = png ? ".png" : ".jpg";
    // The folder is the product name without spaces, in lower case: "My Game" becomes "mygame".
    std::string product = withoutBlanks(AppInfo::productName());
    std::transform(product.begin(), product.end(), product.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const fs::path folder = DataFolder::current() / product;
    prepareFolder(folder, CatchCreated);
    const fs::path path = folder / (name + ext);
    log::warning("Image Saved To Path ={}", path.string());
    bool ok = SaveTextureToFile(path, *texture);
    // The value returned is about the file alone; the gallery's answer comes later through
    // OnImageSaved.
    self.startRoutine(self.Save(std::move(bytes), path.string(), ImageType::IMAGE));
    return ok;
}

void ScreenshotManager::DeleteTempImage(const std::string& Name) {
    const fs::path folder = DataFolder::current() / "Temp";
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        log::error("ScreenshotManager: {}: {}", folder.string(), ec.message());
        return;
    }
    // increment(ec) is used since ++ would throw on an error. The same `ec` serves the removal, so
    // the last line logs a failure of either.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (it->path().filename().string() != Name) continue;
        log::info("Temp image deleted sucessfully at path {}", Name);
        fs::remove(it->path(), ec);
        break;
    }
    if (ec) log::error("ScreenshotManager: {}: {}", folder.string(), ec.message());
}

void ScreenshotManager::keepAdvertsOutOfCapture() {
    if (AdvertSdk* sdk = AdvertSdk::installed()) sdk->stepAsideForCapture();
}

void ScreenshotManager::SaveScreenshot(std::string fileName, std::string albumName,
                                       std::string fileType, Rect screenArea) {
    ScreenshotManager& self = Instance();
    if (screenArea == Rect{})
        screenArea = {0, 0, static_cast<float>(Screen::width()),
                      static_cast<float>(Screen::height())};
    RectInt area{static_cast<int>(screenArea.x), static_cast<int>(screenArea.y),
                 static_cast<int>(screenArea.width), static_cast<int>(screenArea.height)};
    // Asked now because the grab happens at the end of this frame; after the routine's first wait
    // it would be too late.
    keepAdvertsOutOfCapture();
    self.startRoutine(
        self.GrabScreenshot(std::move(fileName), std::move(albumName), std::move(fileType), area));
}

Routine ScreenshotManager::GrabScreenshot(std::string fileName, std::string albumName,
                                          std::string fileType, RectInt screenArea) {
    co_await waitEndOfFrame();
    ScreenCapture* capture = Services::find<ScreenCapture>();
    std::shared_ptr<Texture2D> shot = capture ? capture->capture(screenArea) : nullptr;
    // Without a picture the routine ends here and neither screenshot event is raised.
    if (!shot) {
        log::warning("ScreenshotManager: the screen could not be read");
        co_return;
    }
    // An opaque RGB copy, as the gallery takes it.
    auto texture =
        Texture2D::create(screenArea.width, screenArea.height, Color::black(), "screenshot");
    std::vector<Color32> pixels = shot->getPixels32();
    // The buffer must match the new texture's size, so a shot of another size is replaced by
    // opaque black: an area of 100 by 50 gives 5000 pixels.
    if (shot->width() != screenArea.width || shot->height() != screenArea.height)
        pixels.assign(static_cast<std::size_t>(screenArea.area()), Color32(0, 0, 0, 255));
    for (Color32& c : pixels) c.a = 255;
    texture->setPixels32(pixels);
    texture->apply();

    // The gallery gets a PNG whatever `fileType` says, and a refusal is only logged: the steps
    // below still follow.
    if (Gallery* gallery = Services::find<Gallery>()) {
        const std::string name = localTime("%H-%M") + ".png";
        if (!Gallery::isPlainName(albumName) ||
            !gallery->saveImage(texture->encodeToPNG(), albumName, name))
            log::warning("ScreenshotManager: the gallery did not take the screenshot");
    } else {
        log::warning("ScreenshotManager: there is no gallery to save the screenshot to");
    }
    // Puts the second encoding in a later frame than the gallery's.
    co_await waitNextFrame();

    const bool png = fileType == "png";
    // Encoded before the event, since a subscriber takes the texture over and may change it.
    std::vector<std::uint8_t> bytes = png ? texture->encodeToPNG() : texture->encodeToJPG();
    const std::string ext = png ? ".png" : ".jpg";
    if (OnScreenshotTaken.hasSubscribers()) OnScreenshotTaken.raise(texture);
    texture.reset();

    const std::string file = fileName + "_KIVO" + ext;
    if (!plain(file, "file name")) co_return;
    fs::path path = DataFolder::current() / file;
    // With the plug-in, "cat" as png and album "Looks" give Looks/cat_KIVO.png in the data folder.
    // Without it the album is not used, and Save() reports DENIED without writing.
    if (obj()) {
        if (!plain(albumName, "album name")) co_return;
        path = DataFolder::current() / albumName / file;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
    }
    Routine save = Save(std::move(bytes), path.string(), ImageType::SCREENSHOT);
    co_await std::move(save);
}

Routine ScreenshotManager::Save(std::vector<std::uint8_t> bytes, std::string path,
                                ImageType imageType) {
    SaveStatus status = SaveStatus::NOTSAVED;
    int count = 0;
    if (obj()) {
        if (!writeFileAtomically(path, bytes)) status = SaveStatus::DENIED;
        // Passes 1 to 30 ask the gallery, and pass 31 sets TIMEOUT without asking. A wait follows
        // each pass, the last one too, so a timeout takes at least 31 * 0.5 = 15.5 seconds, and
        // even an instant SAVED is reported half a second later. A failed write has already set
        // DENIED and skips the loop.
        while (status == SaveStatus::NOTSAVED) {
            ++count;
            GalleryPlugin* plugin = obj();
            if (count > GalleryAttempts)
                status = SaveStatus::TIMEOUT;
            else if (plugin)
                status = static_cast<SaveStatus>(plugin->addImageToGallery(path));
            else
                status = SaveStatus::DENIED;
            // The cast lets through any number the plug-in returns. An answer outside the enum,
            // such as 7, would end the loop and be reported as a path, so it becomes DENIED.
            if (status != SaveStatus::NOTSAVED && status != SaveStatus::SAVED &&
                status != SaveStatus::DENIED && status != SaveStatus::TIMEOUT)
                status = SaveStatus::DENIED;
            co_await Wait(GalleryRetrySeconds);
        }
    } else {
        // Without a gallery nothing reaches one: say so instead of reporting the path.
        log::warning("ScreenshotManager: there is no gallery for {}", path);
        status = SaveStatus::DENIED;
    }
    // NOTSAVED cannot reach this point, so the path is reported only for SAVED.
    std::string reported = path;
    if (status == SaveStatus::TIMEOUT) reported = "TIMEOUT";
    if (status == SaveStatus::DENIED) reported = "DENIED";
    auto& event = imageType == ImageType::SCREENSHOT ? OnScreenshotSaved : OnImageSaved;
    if (event.hasSubscribers()) event.raise(reported);
}

// The target is fixed once, so the wait ends on the first frame at or past it: from 10.0 with a
// delay of 0.5, that is 10.5 or just after. A delay of zero or less returns without giving up a
// frame.
Routine ScreenshotManager::Wait(float delay) {
    Runtime& rt = Runtime::current();
    const double target = rt.realtime() + delay;
    while (rt.realtime() < target) co_await waitNextFrame();
}

// Registers nothing: the service has no fields to set in a scene.
void ScreenshotManager::describe(TypeBuilder<ScreenshotManager>& t) {
    (void)t;
}

GLIM_REGISTER(ScreenshotManager);

}  // namespace glim
