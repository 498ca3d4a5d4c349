// The real binary, headless: SIGTERM and SIGINT end a long run at once and cleanly, with the
// settings it set (even while another process held the database) on disk.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "binary_run.h"
#include "engine/store/settings_store.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

TEST(StopSignalE2E, TermAndIntEndTheRunWithTheirStatusAndKeepTheSettings) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        fs::path dir =
            fs::temp_directory_path() /
            ("glim-e2e-signal-" + std::to_string(::getpid()) + "-" + std::to_string(signal));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        SettingsStore::open(dir / "data")->setInt("Sound", 1);

        // Another process holds the settings while the run writes one.
        sqlite3* other = nullptr;
        const std::string db = (dir / "data" / "settings.db").string();
        ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

        std::ofstream(dir / "script.txt") << "setting Sound 0\nsetting 3 0,0,1\nwait 600\n";
        fs::path log = dir / "run.log";
        pid_t pid = e2e::startBinary(
            dir, {"--scene", "Demo", "--content", std::string(GLIM_SOURCE_DIR) + "/content",
                  "--data-dir", (dir / "data").string(), "--script", (dir / "script.txt").string(),
                  "--log", log.string()});
        // Until the game has tried the settings and found them held.
        for (int i = 0; i < 1000 && e2e::readFile(log).find("tried again") == std::string::npos;
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_NE(e2e::readFile(log).find("tried again"), std::string::npos);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);

        ::kill(pid, signal);
        e2e::Outcome r = e2e::waitBinary(dir, pid, 20);
        ASSERT_NE(r.status, -1) << "the run did not stop";
        EXPECT_EQ(r.status, 128 + signal) << r.err;
        EXPECT_NE(e2e::readFile(log).find("Stopped by signal"), std::string::npos);
        auto store = SettingsStore::open(dir / "data");
        EXPECT_EQ(store->getInt("Sound", -1), 0);
        EXPECT_EQ(store->getString("3"), "0,0,1");
        fs::remove_all(dir);
    }
}

// The window loop, on SDL's dummy video and audio drivers (no display is needed to run it).
TEST(StopSignalE2E, TermEndsAWindowRunCleanly) {
    fs::path dir = fs::temp_directory_path() / ("glim-e2e-window-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path log = dir / "run.log";
    ::setenv("DISPLAY", ":glimmerly-test", 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    pid_t pid = e2e::startBinary(
        dir, {"--scene", "Demo", "--content", std::string(GLIM_SOURCE_DIR) + "/content",
              "--data-dir", (dir / "data").string(), "--log", log.string()});
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("DISPLAY");
    for (int i = 0; i < 1000 && e2e::readFile(log).find("Loaded scene") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_NE(e2e::readFile(log).find("Loaded scene 'Demo'"), std::string::npos)
        << e2e::readFile(dir / "stderr.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a few frames of the loop
    ::kill(pid, SIGTERM);
    e2e::Outcome r = e2e::waitBinary(dir, pid, 20);
    ASSERT_NE(r.status, -1) << "the window did not close";
    EXPECT_EQ(r.status, 128 + SIGTERM) << r.err;
    EXPECT_NE(e2e::readFile(log).find("Stopped by signal 15"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace glim
