// Test: shares a picture of the look: writes it into the data folder, then opens the share sheet
// with the game's subject, a short text and the store page link.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace glim {

template <class T>
class TypeBuilder;
class Texture2D;

class Test : public Behaviour {
  public:
    static constexpr const char* Subject = "Glimmerly";
    static constexpr const char* Message = "Choose a perfect Princess' style.";
    /// How long a share waits for its picture file before it gives up, seconds of real time.
    static constexpr float FileWaitSeconds = 5;
    /// How often it looks for the file meanwhile.
    static constexpr float FilePollSeconds = 0.05f;
    /// What the player is told when the picture never came.
    static constexpr const char* NotSharedToast = "Image Could Not Be Shared";

    /// File name of the shared picture in the data folder.
    std::string ScreenshotName = "screenshot.png";
    /// The store page link, rebuilt at each share.
    std::string url;

    /// Writes `texture` (or, when it is null, the next drawn frame) as ScreenshotName in the data
    /// folder and opens the share sheet with it once the file is there.
    void ShareScreenshotWithText(std::shared_ptr<Texture2D> texture);
    /// Captures the screen, stores it under the time and shares it with a placeholder text.
    void Screenshot();
    /// Deletes every PNG file directly in the data folder.
    void Clear_SavedScreenShots();

    /// The store page link for this app: the store host (a setting) with the app-details path.
    static std::string storePageLink();

    static void describe(TypeBuilder<Test>& t);

  private:
    /// Writes the next drawn frame to `path` for share number `serial`.
    Routine CaptureNextFrame(std::filesystem::path path, std::uint64_t serial);
    /// Waits until share number `serial` has written `path`, then opens the share sheet.
    Routine ShareWhenWritten(std::filesystem::path path, std::uint64_t serial, std::string subject,
                             std::string text);
    Routine ScreenshotRoutine();
    void written(const std::filesystem::path& path, std::uint64_t serial, bool ok);

    // Each share has a number; a file counts as there only once the share of that number wrote
    // it, so a share never picks up the file an earlier one left.
    std::uint64_t serial_ = 0;
    std::uint64_t writtenSerial_ = 0;
    RoutineHandle waiting_, capturing_;
};

}  // namespace glim
