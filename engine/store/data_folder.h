// DataFolder: where the game keeps its files, and the atomic write every saved file goes through.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace glim {

class DataFolder {
  public:
    /// The folder given on the command line wins; else $XDG_DATA_HOME/glimmerly; else
    /// $HOME/.local/share/glimmerly. Created when missing (a failure is logged; the path is
    /// still returned so the caller can fall back on its own).
    static std::filesystem::path resolve(const std::optional<std::filesystem::path>& override);

    /// The process-wide folder; resolved without an override on first use when never set.
    static const std::filesystem::path& current();
    static void setCurrent(std::filesystem::path folder);

    /// False when `path` names something under the current data folder but a link on the way
    /// (the file itself or a folder) leads outside it. Paths not under the folder are not its
    /// business and pass.
    static bool staysInside(const std::filesystem::path& path);

    /// Removes the temporary files of atomic writes that a killed process left behind in
    /// `folder` and the folders below it (links are not followed). A file whose process still
    /// runs is left alone. Returns how many were removed.
    static int removeStaleTempFiles(const std::filesystem::path& folder);
};

/// The environment variable's value as a path when it is an absolute one (the XDG rules ignore
/// relative values); nullopt otherwise.
std::optional<std::filesystem::path> absoluteFromEnv(const char* name);

/// Local time as "YYYYmmdd-HHMMSS", for the names of files set aside ("settings.db.corrupt-...").
std::string fileTimestamp();

/// Replaces the file so that a crash leaves either the old or the new content, never a mix:
/// temp file beside it, write, flush, fsync, rename, fsync of the folder. Missing parent
/// folders are created. A folder standing where the file goes is renamed aside
/// (`<name>.in-the-way-<time>`, with a warning); a link replaced, never written through. Inside
/// the data folder, a folder link that leads outside it is refused. False (and an error in the
/// log) when anything fails; the old file is then untouched.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace glim
