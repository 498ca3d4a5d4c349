// spdlog set-up and the in-memory capture.
#include "engine/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <memory>

namespace glim::log {
namespace {

// The capture keeps the most recent lines only, so that a long session stays within bounds
// (the log file, when set, has every line).
constexpr std::size_t CaptureLimit = 100'000;

// Everything the log functions share, guarded by one mutex. The file logger is null while no file
// is set, and echo affects stderr only: lines are captured either way.
struct LogState {
    std::mutex mutex;
    std::deque<LogLine> lines;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool echo = true;

    LogState() {
        console = std::make_shared<spdlog::logger>(
            "glimmerly", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        console->set_pattern("[%l] %v");
    }
};

// Built on first use, so logging works even from another file's static initialisers.
LogState& state() {
    static LogState s;
    return s;
}

spdlog::level::level_enum toSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    // Reached only by a value outside the enum, which is treated as info.
    return spdlog::level::info;
}

}  // namespace

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

// Capture, echo and file output happen under one lock, so all three see lines in the same order.
// At the limit the oldest line is dropped before the new one is added.
void write(LogLevel level, std::string_view text) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.lines.size() >= CaptureLimit) s.lines.pop_front();
    s.lines.push_back({level, std::string(text)});
    // The text goes in as an argument, not as the format, so braces in an already formatted
    // message aren't interpreted again.
    if (s.echo) s.console->log(toSpd(level), "{}", text);
    if (s.file) {
        s.file->log(toSpd(level), "{}", text);
        // Flushing after each line keeps the file current if the process dies soon after.
        s.file->flush();
    }
}

void setFile(const std::string& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // The old logger is dropped before the new file is opened. If opening fails, file stays null
    // and logging goes on without it.
    s.file.reset();
    if (path.empty()) return;
    try {
        s.file = std::make_shared<spdlog::logger>(
            "glimmerly-file", std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true));
        s.file->set_pattern("[%l] %v");
    } catch (const std::exception& e) {
        // Uses the console logger directly because write() would lock the mutex already held here.
        // This message therefore ignores echo and isn't captured.
        s.console->error("cannot open log file {}: {}", path, e.what());
    }
}

void setEcho(bool on) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

// Returns a copy made under the lock, so the caller can walk it while other threads keep logging.
std::vector<LogLine> captured() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

void clearCaptured() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

// A case-sensitive substring search within single lines; an empty text matches as soon as one line
// exists.
bool contains(std::string_view text) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    for (auto& l : s.lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

bool contains(LogLevel level, std::string_view text) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    for (auto& l : s.lines)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace glim::log
