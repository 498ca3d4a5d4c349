// One committed setting against the naive alternative, an atomic rewrite of a small file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/settings_store.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

// Under /tmp on purpose: the same disk the numbers are compared on, removed at exit.
struct BenchFolder {
    fs::path dir = fs::path("/tmp") / ("glim-store-bench-" + std::to_string(::getpid()));
    BenchFolder() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        log::setEcho(false);
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const fs::path& benchDir() {
    static BenchFolder folder;
    return folder.dir;
}

void SettingsStoreSetInt(benchmark::State& state) {
    auto store = SettingsStore::open(benchDir() / "set");
    int i = 0;
    for (auto _ : state) store->setInt("Sound", ++i);
    state.SetLabel(store->isPersistent() ? "sqlite wal" : "IN MEMORY");
}
BENCHMARK(SettingsStoreSetInt);

// The baseline: what a settings file rewritten on every change would cost.
void AtomicRewriteBaseline(benchmark::State& state) {
    const fs::path dir = benchDir() / "rewrite";
    fs::create_directories(dir);
    const std::string target = (dir / "settings.txt").string();
    const std::string temp = target + ".tmp";
    std::string content(200, 'x');
    int i = 0;
    for (auto _ : state) {
        content[i++ % content.size()] = 'y';
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool ok = fd >= 0 && ::write(fd, content.data(), content.size()) ==
                                 static_cast<ssize_t>(content.size());
        ok = ok && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
        if (!ok) state.SkipWithError("rewrite failed");
    }
}
BENCHMARK(AtomicRewriteBaseline);

// The game's own atomic write, which also syncs the folder.
void WriteFileAtomically(benchmark::State& state) {
    const fs::path file = benchDir() / "atomic" / "settings.txt";
    std::string content(200, 'x');
    int i = 0;
    for (auto _ : state) {
        content[i++ % content.size()] = 'y';
        if (!writeFileAtomically(file, content)) state.SkipWithError("write failed");
    }
}
BENCHMARK(WriteFileAtomically);

// One frame's worth: the cross-promotion panel rewrites its whole order after a tap.
void SettingsStoreTwentyFiveSets(benchmark::State& state) {
    auto store = SettingsStore::open(benchDir() / "frame");
    std::string keys[25];
    for (int k = 0; k < 25; ++k) keys[k] = "AdsIndex" + std::to_string(k);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int k = 0; k < 25; ++k) store->setInt(keys[k], (k + round) % 25);
    }
    state.SetLabel(store->isPersistent() ? "sqlite wal" : "IN MEMORY");
}
BENCHMARK(SettingsStoreTwentyFiveSets)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glim
