// SettingsStore: the persistent key-value store of integers and strings, kept in SQLite.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace glim {

/// Every set is committed before it returns, so it survives the process being killed right
/// after, unless another process holds the database: then the set waits at most a few
/// milliseconds, the value is kept and written by a later set, by retryPending (each frame) or
/// by flush (at exit). Reads come from a cache loaded on open. Main thread only.
class SettingsStore {
  public:
    /// Opens `<folder>/settings.db`, creating it when missing. A database that cannot be read is
    /// renamed to `settings.db.corrupt-<time>` (kept, with its -wal and -shm files) and a fresh
    /// one is made. One that can be read but not written (a read-only file or folder) is read and
    /// left untouched; the session's changes stay in memory. One locked by another process, or
    /// on a failing or full disk, is left where it is. In those cases, or when no fresh one can be
    /// made, the store lives in memory only. Never null.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& folder);
    /// A store that keeps nothing on disk.
    static std::unique_ptr<SettingsStore> openInMemory();

    /// The process-wide store; opened in DataFolder::current() on first use when never set.
    static SettingsStore& current();
    /// Replaces (and closes) the process-wide store; null closes it.
    static void setCurrent(std::unique_ptr<SettingsStore> store);

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The stored integer; 0 when absent or stored as a string.
    int getInt(const std::string& key) const { return getInt(key, 0); }
    int getInt(const std::string& key, int defaultValue) const;
    void setInt(const std::string& key, int value);
    /// The stored string; "" when absent or stored as an integer.
    std::string getString(const std::string& key) const;
    void setString(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    /// Every key with its value as text, sorted by key.
    std::vector<std::pair<std::string, std::string>> entries() const;
    /// Removes every key.
    void deleteAll();

    /// Tries again to write what an earlier set could not, at most every RetryInterval; cheap
    /// when nothing waits. The frame loop calls it.
    void retryPending();
    /// Writes what waits, waiting for a lock up to ExitBusyMs. False when something is still
    /// unwritten (logged). Called at exit, and by the destructor.
    bool flush();
    /// Settings set this session that are not on disk yet (0 for a store in memory).
    std::size_t pendingCount() const { return pending_.size() + (clearPending_ ? 1 : 0); }
    /// The process-wide store's flush, when one is open.
    static void flushCurrent();

    /// How long a set may wait for another process's lock before the value is kept for later.
    static constexpr int WriteBusyMs = 3;
    static constexpr int ExitBusyMs = 2000;
    static constexpr int RetryIntervalMs = 250;
    /// False when the store fell back to memory (or its file is read-only) and nothing set now
    /// will outlive the process.
    bool isPersistent() const { return db_ != nullptr; }
    /// True when the saved settings were read from a file that cannot be written.
    bool isReadOnly() const { return readOnly_; }
    /// The database file; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }

  private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;
    using Value = std::variant<int, std::string>;

    enum class Outcome { Ready, Unavailable, Unusable };
    struct Attached {
        Outcome outcome;
        std::string reason;
    };

    SettingsStore() = default;
    Attached attach(const std::filesystem::path& file);
    Attached attachReadOnly(const std::filesystem::path& file);
    void write(const std::string& key, const Value& value);
    /// One transaction with every waiting write; false (everything still waiting) on failure.
    bool writePending();

    std::filesystem::path file_;
    Db db_;
    Stmt upsert_;
    Stmt deleteAll_;
    std::map<std::string, Value, std::less<>> cache_;
    std::map<std::string, Value, std::less<>> pending_;
    bool clearPending_ = false;
    bool readOnly_ = false;
    /// Since the first failed attempt of what waits: the log says so once, not every retry.
    bool failing_ = false;
    std::int64_t lastAttemptMs_ = 0;
};

}  // namespace glim
