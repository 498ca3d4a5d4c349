// UrlOpener: hands store and social links to the platform.
#pragma once

#include <string>
#include <vector>

namespace glim {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// Opens the address; false when it was refused or could not be handed over.
    virtual bool open(const std::string& url) = 0;

    /// Only http, https and market addresses, with no control characters, are ever opened.
    static bool isAllowed(const std::string& url);
    /// Opens through the installed service (logs a warning when none is installed).
    static bool openUrl(const std::string& url);
};

/// Desktop: xdg-open with an argument vector, never through a shell.
class DesktopUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override;
};

/// Headless and tests: records and logs the addresses instead of opening them.
class RecordingUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override;
    std::vector<std::string> opened;
};

}  // namespace glim
