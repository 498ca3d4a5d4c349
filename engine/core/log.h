// The runtime log: info, warning and error lines through spdlog, with a capture that tests read.
#pragma once

#include <spdlog/fmt/fmt.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace glim {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {

void write(LogLevel level, std::string_view text);

template <class... Args>
void info(fmt::format_string<Args...> f, Args&&... args) {
    write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void warning(fmt::format_string<Args...> f, Args&&... args) {
    write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void error(fmt::format_string<Args...> f, Args&&... args) {
    write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

/// Also write every line, with its level, to this file ("" stops it).
void setFile(const std::string& path);
/// Echo to stderr (on by default; tests turn it off to keep output short).
void setEcho(bool on);

/// The lines written since the last clear(), the most recent 100,000 at most; tests and the
/// headless runner read it.
std::vector<LogLine> captured();
void clearCaptured();
/// True when some captured line contains the text.
bool contains(std::string_view text);
bool contains(LogLevel level, std::string_view text);
const char* levelName(LogLevel level);

}  // namespace log
}  // namespace glim
