// ShareSheet: hands a picture, a subject and a text to whatever the player shares with.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace glim {

struct ShareRequest {
    std::filesystem::path file;
    std::string subject;
    std::string text;
};

class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    /// Opens the share sheet; false when the request was refused or nothing could be opened.
    virtual bool share(const ShareRequest& request) = 0;

    /// A request the platform may be handed: an existing picture file, and a subject and text
    /// without control characters other than line breaks and tabs.
    static bool isAcceptable(const ShareRequest& request);
};

/// Desktop: the player's mail composer with the picture attached (xdg-email); when there is no
/// composer, the folder holding the picture (xdg-open). Both run with an argument vector, never
/// through a shell, and the game never waits for them.
class DesktopShareSheet : public ShareSheet {
  public:
    bool share(const ShareRequest& request) override;
};

/// Headless and tests: keeps and logs the requests ("share: <file> | <subject> | <text>", line
/// breaks written as \n) instead of opening anything.
class RecordingShareSheet : public ShareSheet {
  public:
    bool share(const ShareRequest& request) override;
    std::vector<ShareRequest> shared;
};

}  // namespace glim
