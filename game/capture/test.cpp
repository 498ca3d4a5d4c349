// Test: the shared picture's file, the wait for it (bounded), and the share request.
#include "game/capture/test.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gfx/rect.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/texture2d.h"
#include "engine/meta/type_registry.h"
#include "engine/services/app_info.h"
#include "engine/services/gallery.h"
#include "engine/services/screen_capture.h"
#include "engine/services/services.h"
#include "engine/services/share_sheet.h"
#include "engine/store/data_folder.h"
#include "game/capture/screenshot_manager.h"
#include "game/common/global_values.h"

namespace glim {

namespace fs = std::filesystem;

namespace {

// Saves a picture of the screen as a PNG in the data folder and hands that file to the share
// sheet. ShareScreenshotWithText writes the picture at once or leaves it to CaptureNextFrame,
// while ShareWhenWritten polls for the result; the two meet only through writtenSerial_, which
// names the latest share whose file was written. Screenshot does capture, write and share in one
// routine, without serials. When no picture file results, both paths end in a ToastCalled message
// to the component's own game object.
bool writePng(const fs::path& path, const Texture2D& texture) {
    std::vector<std::uint8_t> bytes = texture.encodeToPNG();
    if (bytes.empty()) {
        log::error("Test: could not encode the picture for {}", path.string());
        return false;
    }
    return writeFileAtomically(path, bytes);
}

// Null stands for both a missing capture service and a failed capture. Both are logged here, so
// callers only test the pointer. Both callers wait for the end of the frame first.
std::shared_ptr<Texture2D> captureWholeScreen() {
    ScreenCapture* capture = Services::find<ScreenCapture>();
    if (!capture) {
        log::warning("Test: the screen cannot be read here");
        return nullptr;
    }
    auto shot = capture->capture({0, 0, Screen::width(), Screen::height()});
    if (!shot) log::warning("Test: the screen could not be read");
    return shot;
}

void openShareSheet(const fs::path& path, std::string subject, std::string text) {
    ShareSheet* sheet = Services::find<ShareSheet>();
    if (!sheet) {
        log::warning("Test: there is no share sheet to share {}", path.string());
        return;
    }
    sheet->share({path, std::move(subject), std::move(text)});
}

}  // namespace

// Gives the same text as GlobalValues::storePageLink for this package but joins host and path
// itself, so a changed store path has to be edited in both places.
std::string Test::storePageLink() {
    return std::string(GlobalValues::StoreWebHost) +
           "/store/apps/details?id=" + AppInfo::packageIdentifier();
}

void Test::ShareScreenshotWithText(std::shared_ptr<Texture2D> texture) {
    url = storePageLink();
    // The name can be set as a registered field and is about to be used for a delete and a write,
    // so it is checked before the disk is touched. A refusal leaves an earlier share running.
    if (!Gallery::isPlainName(ScreenshotName)) {
        log::warning("Test: refused the file name '{}'", ScreenshotName);
        sendMessage(gameObject(), "ToastCalled", std::string(NotSharedToast));
        return;
    }
    const fs::path path = DataFolder::current() / ScreenshotName;
    std::error_code ec;
    // Removing a file that does not exist sets no error, so a first share logs nothing. A failed
    // delete does not stop the share, because the serial keeps the old file from being taken for
    // the new one.
    fs::remove(path, ec);
    if (ec) log::warning("Test: could not delete the earlier {}: {}", path.string(), ec.message());

    // An earlier share still waiting for its file gives way to this one, and its capture may not
    // overwrite this one's picture.
    stopRoutine(waiting_);
    stopRoutine(capturing_);
    capturing_ = {};
    // The first share gets 1 while writtenSerial_ is still 0, so its wait cannot end before its
    // own write is recorded.
    const std::uint64_t serial = ++serial_;
    if (texture)
        written(path, serial, writePng(path, *texture));
    else {
        // Requested before the routine starts, so the request precedes the frame that gets
        // captured.
        ScreenshotManager::keepAdvertsOutOfCapture();
        capturing_ = startRoutine(CaptureNextFrame(path, serial));
    }
    // Started even when the write above has failed: the wait then runs out and tells the player.
    waiting_ = startRoutine(
        ShareWhenWritten(path, serial, Subject, std::string(Message) + "\n" + url + "\n"));
}

void Test::written(const fs::path& path, std::uint64_t serial, bool ok) {
    if (ok)
        writtenSerial_ = std::max(writtenSerial_, serial);
    else
        log::warning("Test: could not write {}", path.string());
}

// The path is taken by value because the routine outlives the caller's local variable. Without a
// shot nothing is recorded, and the waiting routine reports the failure when its time is up.
Routine Test::CaptureNextFrame(fs::path path, std::uint64_t serial) {
    co_await waitNextFrame();
    co_await waitEndOfFrame();
    auto shot = captureWholeScreen();
    if (shot) written(path, serial, writePng(path, *shot));
    capturing_ = {};
}

Routine Test::ShareWhenWritten(fs::path path, std::uint64_t serial, std::string subject,
                               std::string text) {
    Runtime& rt = Runtime::current();
    const double giveUp = rt.realtime() + FileWaitSeconds;
    // The error code overload does not throw; a path that cannot be examined counts as not there
    // yet.
    auto there = [&] {
        std::error_code ec;
        return writtenSerial_ >= serial && fs::exists(path, ec);
    };
    // The file is tested before the deadline, so one that arrives during the last pause is still
    // shared. With 5 seconds and pauses of 0.05 that makes roughly 100 looks at most.
    while (!there()) {
        if (rt.realtime() >= giveUp) {
            log::warning("Test: the picture to share never came: {}", path.string());
            sendMessage(gameObject(), "ToastCalled", std::string(NotSharedToast));
            waiting_ = {};
            co_return;
        }
        co_await waitRealSeconds(FilePollSeconds);
    }
    waiting_ = {};
    openShareSheet(path, std::move(subject), std::move(text));
}

void Test::Screenshot() {
    ScreenshotManager::keepAdvertsOutOfCapture();
    // The handle is not kept, so a later ShareScreenshotWithText does not stop this routine.
    startRoutine(ScreenshotRoutine());
}

Routine Test::ScreenshotRoutine() {
    co_await waitEndOfFrame();
    auto shot = captureWholeScreen();
    const fs::path path =
        DataFolder::current() /
        (ScreenshotManager::localTime("%d-%m-%Y_%H:%M:%S") + "_" + ScreenshotName);
    // The order matters: the null test guards the dereference, and the name is checked before
    // anything is written.
    if (!shot || !Gallery::isPlainName(path.filename().string()) || !writePng(path, *shot)) {
        log::warning("Test: the screenshot to share could not be written: {}", path.string());
        sendMessage(gameObject(), "ToastCalled", std::string(NotSharedToast));
        co_return;
    }
    openShareSheet(path, "Subject goes here", "Hello world!");
}

void Test::Clear_SavedScreenShots() {
    std::error_code ec;
    fs::directory_iterator it(DataFolder::current(), ec);
    // The iterator does not enter subfolders. An error while listing ends the loop and is logged
    // below, whereas a file that cannot be deleted is passed over silently.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path& p = it->path();
        std::error_code kind;
        // The comparison is case-sensitive, so a ".PNG" file stays, as does a folder whose name
        // ends in ".png".
        if (p.extension() == ".png" && it->is_regular_file(kind)) fs::remove(p, kind);
    }
    if (ec)
        log::warning("Test: could not list {}: {}", DataFolder::current().string(), ec.message());
}

void Test::describe(TypeBuilder<Test>& t) {
    t.field("ScreenshotName", &Test::ScreenshotName)
        .method("Screenshot", &Test::Screenshot)
        .method("Clear_SavedScreenShots", &Test::Clear_SavedScreenShots);
}

GLIM_REGISTER(Test);

}  // namespace glim
