// SettingsStore: the persistent key-value store of integers and strings, kept in SQLite.
#pragma once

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
/// after. Reads come from a cache loaded on open. Main thread only.
class SettingsStore {
  public:
    /// Opens `<folder>/settings.db`, creating it when missing. A database that cannot be read or
    /// written is renamed to `settings.db.corrupt-<time>` (kept, with its -wal and -shm files)
    /// and a fresh one is made. One locked by another process, or on a failing or full disk, is
    /// left where it is. In those cases, or when no fresh one can be made, the store lives in
    /// memory only. Never null.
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

    /// False when the store fell back to memory and nothing will outlive the process.
    bool isPersistent() const { return db_ != nullptr; }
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
    void write(const std::string& key, const Value& value);

    std::filesystem::path file_;
    Db db_;
    Stmt upsert_;
    Stmt deleteAll_;
    std::map<std::string, Value, std::less<>> cache_;
};

}  // namespace glim
