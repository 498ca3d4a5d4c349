// Running the real glimmerly binary from an end-to-end test: no shell, output to files.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gfx/image_codec.h"

namespace glim::e2e {

struct Outcome {
    int status = -1;
    std::string out, err;
    /// The run's peak resident memory, in kilobytes.
    long maxResidentKb = 0;
};

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Starts glimmerly with the arguments, its stdout and stderr kept in `dir`; the process id. With
/// `workDir` set it runs there, so that files a script names without a folder land in it.
inline pid_t startBinary(const std::filesystem::path& dir, std::vector<std::string> args,
                         const std::filesystem::path& workDir = {}) {
    std::filesystem::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    std::vector<char*> argv;
    std::string bin = GLIM_BINARY;
    argv.push_back(bin.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(o, 1);
        ::dup2(e, 2);
        if (!workDir.empty() && ::chdir(workDir.c_str()) != 0) ::_exit(126);
        ::execv(bin.c_str(), argv.data());
        ::_exit(127);
    }
    return pid;
}

/// Waits for a started run; after `limitSeconds` it is killed (status -1: it hung).
inline Outcome waitBinary(const std::filesystem::path& dir, pid_t pid, double limitSeconds = 1e9) {
    int status = 0;
    bool hung = false;
    struct rusage usage {};
    for (double waited = 0;; waited += 0.01) {
        if (::wait4(pid, &status, WNOHANG, &usage) == pid) break;
        if (waited > limitSeconds) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            hung = true;
            break;
        }
        ::usleep(10'000);
    }
    Outcome r;
    r.maxResidentKb = usage.ru_maxrss;
    r.status = hung ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = readFile(dir / "stdout.txt");
    r.err = readFile(dir / "stderr.txt");
    return r;
}

/// Runs glimmerly with the arguments, its stdout and stderr kept in `dir` (see startBinary).
inline Outcome runBinary(const std::filesystem::path& dir, std::vector<std::string> args,
                         const std::filesystem::path& workDir = {}) {
    return waitBinary(dir, startBinary(dir, std::move(args), workDir));
}

/// A PNG or JPEG file decoded; nothing when it is missing or unreadable.
inline std::optional<image_codec::Image> readPicture(const std::filesystem::path& file) {
    std::string bytes = readFile(file);
    return image_codec::decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), file.string(),
                               4096);
}

/// An object of a `--dump` file by hierarchy path; nullptr when absent.
inline const nlohmann::json* dumpedObject(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

}  // namespace glim::e2e
