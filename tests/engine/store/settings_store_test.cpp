// Settings store: defaults, persistence, unusable databases set aside, kill -9 safety, odd text.
#include "engine/store/settings_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <functional>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "tests/engine/store/store_temp_folder.h"

namespace glim {
namespace {

namespace fs = std::filesystem;
using test::StoreTempFolder;

// The databases set aside in the folder (their -wal and -shm companions not counted).
std::vector<fs::path> keptFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        const bool journal = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.rfind("settings.db.corrupt-", 0) == 0 && !journal) out.push_back(e.path());
    }
    // Sorted because directory iteration has no fixed order.
    std::sort(out.begin(), out.end());
    return out;
}

// Goes to SQLite directly, past the settings store, to prepare files the store did not make.
// Opening creates the file when it is missing. A failed ASSERT leaves this function but not the
// test that called it.
void execSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(SettingsStore, AbsentKeysAndOtherKindsReadAsDefaults) {
    StoreTempFolder folder;
    auto store = SettingsStore::open(folder.dir);
    ASSERT_TRUE(store->isPersistent());
    EXPECT_EQ(store->file(), folder.dir / "settings.db");
    EXPECT_TRUE(fs::exists(folder.dir / "settings.db"));

    EXPECT_EQ(store->getInt("Sound"), 0);
    EXPECT_EQ(store->getInt("BrushControl", 1), 1);
    EXPECT_EQ(store->getString("0"), "");
    EXPECT_FALSE(store->hasKey("Sound"));

    // A value of the other kind counts as absent and is not converted. Key "3" holds "0,1", yet
    // getInt gives 0, or 9 when 9 is the default, while hasKey still says that the key exists.
    store->setString("3", "0,1");
    store->setInt("isRated", 1);
    EXPECT_EQ(store->getInt("3"), 0);
    EXPECT_EQ(store->getInt("3", 9), 9);
    EXPECT_EQ(store->getString("isRated"), "");
    EXPECT_TRUE(store->hasKey("3"));
}

TEST(SettingsStore, ValuesSurviveClosingAndReopening) {
    StoreTempFolder folder;
    {
        auto store = SettingsStore::open(folder.dir);
        store->setInt("Sound", 1);
        store->setInt("Sound", 0);  // the last write wins
        // The two ends of the int range show that nothing is cut short or changes sign on its way
        // through the database.
        store->setInt("min", INT_MIN);
        store->setInt("max", INT_MAX);
        store->setString("0", "0,0,0,1,1,0,1,1,1,1,1,1,1,1");
        store->setString("empty", "");
        store->setInt("flip", 5);
        // Writing text over a number replaces both value and kind. After reopening, getInt("flip",
        // -1) gives the default -1, not the old 5.
        store->setString("flip", "now text");
    }
    auto store = SettingsStore::open(folder.dir);
    // The default 7 differs from the stored 0, so a lost value could not pass for a saved one.
    EXPECT_EQ(store->getInt("Sound", 7), 0);
    EXPECT_EQ(store->getInt("min"), INT_MIN);
    EXPECT_EQ(store->getInt("max"), INT_MAX);
    EXPECT_EQ(store->getString("0"), "0,0,0,1,1,0,1,1,1,1,1,1,1,1");
    EXPECT_TRUE(store->hasKey("empty"));
    EXPECT_EQ(store->getString("flip"), "now text");
    EXPECT_EQ(store->getInt("flip", -1), -1);

    using Entries = std::vector<std::pair<std::string, std::string>>;
    // Entries come in byte order of their keys: digits, then capitals, then small letters. Numbers
    // are listed as text, and "flip" appears once although it was set twice.
    EXPECT_EQ(store->entries(), (Entries{{"0", "0,0,0,1,1,0,1,1,1,1,1,1,1,1"},
                                         {"Sound", "0"},
                                         {"empty", ""},
                                         {"flip", "now text"},
                                         {"max", "2147483647"},
                                         {"min", "-2147483648"}}));
    EXPECT_FALSE(log::contains(LogLevel::Warning, "settings"));

    store->deleteAll();
    EXPECT_TRUE(store->entries().empty());
    // Closing the store first means that the next open shows what is on disk, not what this object
    // remembers.
    store.reset();
    EXPECT_TRUE(SettingsStore::open(folder.dir)->entries().empty());
}

TEST(SettingsStore, QuotesAndSqlInKeysAndValuesRoundTripExactly) {
    // These texts would break a statement built by joining strings, or a search that treats % and
    // _ as wildcards. The one with a zero byte has its length given, 3 + 1 + 6 = 10, so that the
    // part after the zero is stored too.
    const std::string texts[] = {
        "it's",
        "say \"hi\"",
        "a;b;c",
        "x'); DROP TABLE settings; --",
        "' OR '1'='1",
        "\" OR 1=1 --",
        "%_*?\\",
        "line\nbreak",
        std::string("nul\0inside", 10),
        "Prinzessin \xE2\x9C\xA8",
    };
    StoreTempFolder folder;
    {
        auto store = SettingsStore::open(folder.dir);
        for (const std::string& t : texts) store->setString(t, t + "|" + t);
        // If this key were run as SQL it would overwrite the stored values, and the comparisons
        // after reopening would fail.
        store->setInt("'; UPDATE settings SET value = 0; --", 42);
    }
    auto store = SettingsStore::open(folder.dir);
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        EXPECT_EQ(store->getString(t), t + "|" + t);
    }
    EXPECT_EQ(store->getInt("'; UPDATE settings SET value = 0; --"), 42);
    // Ten texts and the one number make 11 entries; fewer would mean that keys were merged or
    // lost.
    EXPECT_EQ(store->entries().size(), std::size(texts) + 1);
}

// A healthy database with enough pages that damage lands inside a table.
void writeManyKeys(const fs::path& dir) {
    auto store = SettingsStore::open(dir);
    // The values alone come to 300 * 60 = 18000 bytes, more than four blocks of 4096. The store is
    // closed on return, so callers can then read and alter the file.
    for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), std::string(60, 'v'));
}

TEST(SettingsStore, UnusableDatabaseIsKeptAsideAndTheGameStartsWithDefaults) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir)> damage;
        // False for the folder case, where there are no bytes to compare and the note inside is
        // looked for instead.
        bool isFile;
    };
    std::string garbage(8192, '\0');
    // A fixed seed gives the same garbage on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (char& c : garbage) c = static_cast<char>(rng());

    const Case cases[] = {
        {"garbage bytes with a garbage journal",
         [&](const fs::path& dir) {
             StoreTempFolder::write(dir / "settings.db", garbage);
             StoreTempFolder::write(dir / "settings.db-wal", garbage.substr(0, 1000));
         },
         true},
        {"short text file",
         [](const fs::path& dir) {
             StoreTempFolder::write(dir / "settings.db", "Sound=1\nisRated=0\n");
         },
         true},
        {"header of a database followed by garbage",
         [&](const fs::path& dir) {
             writeManyKeys(dir);
             std::string bytes = StoreTempFolder::read(dir / "settings.db");
             // Makes sure that the block replaced next, bytes 4096 to 8191, lies inside the file.
             // The first 4096 bytes stay intact, so the file still begins like a database.
             ASSERT_GT(bytes.size(), 3 * 4096u);
             bytes.replace(4096, 4096, garbage.substr(0, 4096));
             StoreTempFolder::write(dir / "settings.db", bytes);
         },
         true},
        {"truncated database",
         [](const fs::path& dir) {
             writeManyKeys(dir);
             std::string bytes = StoreTempFolder::read(dir / "settings.db");
             // Cutting the file in half leaves a valid beginning that promises more content than
             // there is.
             StoreTempFolder::write(dir / "settings.db", bytes.substr(0, bytes.size() / 2));
         },
         true},
        {"a database of some other program",
         [](const fs::path& dir) {
             // This one is a sound SQLite file with a table of the expected name but other
             // columns, so checking the file format alone would not reject it.
             execSql(dir / "settings.db",
                     "CREATE TABLE settings(name TEXT); INSERT INTO settings VALUES('x');");
         },
         true},
        {"a folder where the file should be",
         [](const fs::path& dir) {
             fs::create_directory(dir / "settings.db");
             StoreTempFolder::write(dir / "settings.db" / "note", "x");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreTempFolder folder;
        c.damage(folder.dir);
        // Taken after the damage and before the store opens, since the store must keep the damaged
        // file byte for byte.
        const std::string before =
            c.isFile ? StoreTempFolder::read(folder.dir / "settings.db") : std::string();
        const std::string walBefore = StoreTempFolder::read(folder.dir / "settings.db-wal");
        log::clearCaptured();

        auto store = SettingsStore::open(folder.dir);
        ASSERT_TRUE(store->isPersistent());
        EXPECT_TRUE(store->entries().empty());
        EXPECT_EQ(store->getInt("Sound"), 0);

        auto kept = keptFiles(folder.dir);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(log::contains(LogLevel::Warning, kept[0].string()));
        EXPECT_TRUE(log::contains(LogLevel::Warning, "default settings"));
        if (c.isFile) {
            // Compared inside EXPECT_TRUE so that a failure prints the short message and not
            // thousands of raw bytes.
            EXPECT_TRUE(StoreTempFolder::read(kept[0]) == before) << "the kept file was changed";
        } else {
            EXPECT_TRUE(fs::exists(kept[0] / "note"));
        }
        if (!walBefore.empty()) {
            // The journal has to move together with its database. Left behind, it would sit beside
            // the fresh file as if it belonged to it.
            EXPECT_TRUE(StoreTempFolder::read(kept[0].string() + "-wal") == walBefore);
            // The fresh database may have a journal of its own under this name, so the check is
            // that the old bytes are gone, not that the file is.
            EXPECT_FALSE(fs::exists(folder.dir / "settings.db-wal") &&
                         StoreTempFolder::read(folder.dir / "settings.db-wal") == walBefore);
        }

        // The fresh database works and is not set aside again.
        store->setInt("Sound", 1);
        store.reset();
        // Cleared so that the warning from the first open is not taken for one from the second.
        log::clearCaptured();
        EXPECT_EQ(SettingsStore::open(folder.dir)->getInt("Sound"), 1);
        EXPECT_FALSE(log::contains(LogLevel::Warning, "could not be used"));
        EXPECT_EQ(keptFiles(folder.dir).size(), kept.size());
    }
}

TEST(SettingsStore, DatabaseLockedByAnotherProcessIsLeftInPlace) {
    StoreTempFolder folder;
    const fs::path file = folder.dir / "settings.db";
    // A sound database, so the lock is the one thing that stands in the store's way.
    execSql(file, "CREATE TABLE t(x); INSERT INTO t VALUES(1);");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // A second connection holds the exclusive lock and plays the part of the other process; SQLite
    // locks connections against each other within one process as well.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);

    auto store = SettingsStore::open(folder.dir);
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(log::contains(LogLevel::Error, "database is locked"));
    // A lock says nothing about damage, so the file must not be set aside. The store works in
    // memory for the session instead.
    EXPECT_TRUE(keptFiles(folder.dir).empty());
    store->setInt("Sound", 1);
    EXPECT_EQ(store->getInt("Sound"), 1);
    // Closed after the store's checks, because closing rolls back the open transaction and
    // releases the lock.
    sqlite3_close(other);
}

TEST(SettingsStore, AWriteRefusedByAnotherProcessWaitsAndLandsLater) {
    StoreTempFolder folder;
    auto store = SettingsStore::open(folder.dir);
    ASSERT_TRUE(store->isPersistent());
    const fs::path file = folder.dir / "settings.db";
    // Opens a separate store on the same folder, so the answer comes from the file and not from
    // values still waiting in the first store.
    auto onDisk = [&](const char* key) { return SettingsStore::open(folder.dir)->getString(key); };

    // The same refused writes are delivered in two ways: by a retry once the lock is gone, and by
    // destroying the store.
    for (const char* exitPath : {"a later retry", "closing at exit"}) {
        SCOPED_TRACE(exitPath);
        log::clearCaptured();
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once, without writing anything, so sets made
        // from here on are refused.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

        // The old busy wait froze the game for 2 s per set; now a set gives up at once.
        auto t0 = std::chrono::steady_clock::now();
        store->setString("0", "0,0,1");
        store->setString("1", exitPath);
        // The second value for "0" replaces the waiting one. Three sets on two keys therefore
        // leave two pending, and the later "0,0,0" must be what reaches the disk.
        store->setString("0", "0,0,0");
        auto waited = std::chrono::steady_clock::now() - t0;
        EXPECT_LT(waited, std::chrono::milliseconds(500));
        EXPECT_EQ(store->getString("0"), "0,0,0") << "the session sees its own writes";
        EXPECT_EQ(store->pendingCount(), 2u);
        EXPECT_TRUE(log::contains(LogLevel::Error, "kept, and tried again shortly"));
        store->retryPending();
        EXPECT_EQ(store->pendingCount(), 2u) << "still locked";

        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        if (std::string(exitPath) == "a later retry") {
            // Waits out the pause between attempts, with 20 ms to spare, so that this retry is
            // really carried out.
            std::this_thread::sleep_for(
                std::chrono::milliseconds(SettingsStore::RetryIntervalMs + 20));
            store->retryPending();
            EXPECT_EQ(store->pendingCount(), 0u);
            EXPECT_TRUE(log::contains(LogLevel::Info, "Saved the settings that waited"));
        } else {
            // No retry is called on this path: destroying the store has to write what is still
            // waiting.
            store.reset();
        }
        EXPECT_EQ(onDisk("0"), "0,0,0");
        // The text for key "1" differs between the rounds, so the value left by the first cannot
        // satisfy the second.
        EXPECT_EQ(onDisk("1"), exitPath);
    }
}

// The child opens the store without the right to write the file (as "nobody" when the tests run
// as root) and reports what it found through its exit status.
TEST(SettingsStore, AReadOnlyDatabaseIsReadAndNeverSetAside) {
    struct Case {
        const char* name;
        fs::perms folder;
    };
    // In the second case no new file can be made beside the database either, so reading must work
    // without that.
    const Case cases[] = {
        {"read-only file in a writable folder", fs::perms::all},
        {"read-only file in a read-only folder",
         fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreTempFolder folder;
        {
            auto store = SettingsStore::open(folder.dir);
            store->setString("0", "0,1,1");
            store->setInt("Sound", 1);
        }
        const fs::path file = folder.dir / "settings.db";
        const std::string before = StoreTempFolder::read(file);
        // Done after the store above is closed; the mode bits then refuse writing to every user
        // but root.
        fs::permissions(file,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(folder.dir, c.folder);

        // A separate process, because giving up root rights cannot be undone and would affect the
        // tests that follow.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Root ignores permission bits, so the child has to become an ordinary user for the
            // test to mean anything. The group is changed first, as the right to do so is lost
            // together with the user id.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
            auto store = SettingsStore::open(folder.dir);
            // Each check has its own exit code because a failure inside the child would not reach
            // the parent's test report. _exit also skips the destructors and exit handlers that
            // the fork copied.
            if (store->getString("0") != "0,1,1" || store->getInt("Sound") != 1) ::_exit(11);
            if (!store->isReadOnly() || store->isPersistent()) ::_exit(12);
            // A set on a read-only store still takes effect for the session. The parent checks
            // afterwards that the file's bytes did not change.
            store->setInt("Sound", 0);
            if (store->getInt("Sound") != 0) ::_exit(13);
            if (!log::contains(LogLevel::Warning, "kept in memory only")) ::_exit(14);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Write access comes back as soon as the child has ended, before the checks that can leave
        // the test, so that the folder can be cleaned up.
        fs::permissions(folder.dir, fs::perms::all);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "10 setuid, 11 values, 12 mode, 13 memory, 14 log";
        EXPECT_TRUE(keptFiles(folder.dir).empty());
        ASSERT_TRUE(fs::exists(file)) << "the player's settings were moved away";
        EXPECT_TRUE(StoreTempFolder::read(file) == before) << "a read-only file was changed";
    }
}

TEST(SettingsStore, FallsBackToMemoryWhenNoDatabaseCanBeMade) {
    StoreTempFolder folder;
    StoreTempFolder::write(folder.dir / "plain-file", "x");
    // "plain-file" is a file, so no folder "data" can be made under it and the store has no place
    // for a database.
    auto store = SettingsStore::open(folder.dir / "plain-file" / "data");
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(log::contains(LogLevel::Error, "settings will not be kept"));
    store->setString("0", "0,1");
    EXPECT_EQ(store->getString("0"), "0,1");
}

TEST(SettingsStore, CurrentOpensInTheCurrentDataFolderWhenNoneIsSet) {
    StoreTempFolder folder;
    DataFolder::setCurrent(folder.dir);
    // Drops whatever store an earlier test left, so that the next call to current() has to open
    // one itself.
    SettingsStore::setCurrent(nullptr);
    SettingsStore::current().setInt("isRated", 1);
    EXPECT_EQ(SettingsStore::current().file(), folder.dir / "settings.db");
    // Lets go of the current store before the file is opened separately, so the value is read back
    // from disk.
    SettingsStore::setCurrent(nullptr);
    EXPECT_EQ(SettingsStore::open(folder.dir)->getInt("isRated"), 1);

    SettingsStore::setCurrent(SettingsStore::openInMemory());
    // The in-memory store knows nothing of the 1 saved to disk just before, so the default comes
    // back.
    EXPECT_EQ(SettingsStore::current().getInt("isRated"), 0);
    SettingsStore::setCurrent(nullptr);
}

// The child sets k<i> = i in a loop and reports each i once setInt has returned; it is killed
// at a random moment. Everything it reported must be there afterwards.
TEST(SettingsStore, EveryCompletedSetSurvivesKillNine) {
    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> delayMs(20, 250);
    // Adds up the reports of the five rounds. One round may be killed before its first set, but if
    // all were, the checks would have tested nothing.
    int totalReported = 0;
    for (int round = 0; round < 5; ++round) {
        StoreTempFolder folder;
        const int delay = delayMs(rng);
        SCOPED_TRACE("killed after " + std::to_string(delay) + " ms");
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // Opened after the fork, inside the child, since a SQLite connection must not be
            // carried across one.
            auto store = SettingsStore::open(folder.dir);
            for (int i = 0; i < 10'000'000; ++i) {
                store->setInt("k" + std::to_string(i), i);
                // The number goes out after setInt has returned, so whatever the parent reads was
                // a completed set. The pipe keeps these numbers after the child is killed.
                if (::write(fds[1], &i, sizeof i) != sizeof i) break;
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Confirms that the child was still running when the signal came; had it ended by itself,
        // this would not be a test of a kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        int last = -1;
        int i = 0;
        // The parent closed its own writing end above, so once the child is dead the reads run dry
        // and the loop ends instead of waiting for more.
        while (::read(fds[0], &i, sizeof i) == sizeof i) {
            // The numbers must arrive without gaps, so the last one alone tells which keys to look
            // for.
            ASSERT_EQ(i, last + 1);
            last = i;
        }
        ::close(fds[0]);
        // Counting starts at 0: with 41 as the last number, 42 sets were reported, and up to 43
        // entries may be found. If nothing was reported, last is -1 and this adds 0.
        totalReported += last + 1;

        log::clearCaptured();
        auto store = SettingsStore::open(folder.dir);
        EXPECT_FALSE(log::contains(LogLevel::Warning, "could not be used"));
        EXPECT_TRUE(keptFiles(folder.dir).empty());
        for (int k = 0; k <= last; ++k) {
            // The default -1 is never a stored value, so a lost key cannot pass, not even k0,
            // whose value is 0.
            ASSERT_EQ(store->getInt("k" + std::to_string(k), -1), k) << "k" << k;
        }
        // At most the one set that finished just before the kill is there beyond the report.
        EXPECT_LE(store->entries().size(), static_cast<std::size_t>(last + 2));
    }
    EXPECT_GT(totalReported, 0);
}

}  // namespace
}  // namespace glim
