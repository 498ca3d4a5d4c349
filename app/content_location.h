// Where the game's content is: the folder given on the command line, else next to the program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glim::app {

/// True when `dir` holds game content (a scenes/ folder).
bool isContentFolder(const std::filesystem::path& dir);

/// The folders a program at `executable` looks in, in order: the installed one (share/glimmerly
/// beside the program's bin folder), then the build tree's (the `content` link CMake puts at the
/// top of the build folder).
std::vector<std::filesystem::path> contentCandidates(const std::filesystem::path& executable);

/// The running program's own file (from /proc/self/exe, else `argv0` made absolute).
std::filesystem::path executablePath(const char* argv0);

struct ContentLookup {
    std::optional<std::filesystem::path> folder;
    /// Why nothing was found, for the player: the folders tried.
    std::string error;
};

/// `given` (from --content) when non-empty, else the first candidate holding content.
ContentLookup findContent(const std::string& given, const std::filesystem::path& executable);

}  // namespace glim::app
