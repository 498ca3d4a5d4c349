// SQLite-backed settings: opening, setting aside unusable databases, reads and committed writes.
#include "engine/store/settings_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"

namespace glim {
namespace fs = std::filesystem;

namespace {

// Settings are read from a map in memory, with an SQLite table behind it. Opening checks the file,
// loads its rows into the map and only then switches journaling or creates the table; a broken
// file is renamed and replaced, a busy or unwritable one stays in place. A set or a clear changes
// the map first, then joins a queue that one transaction tries to empty at once. What could not be
// written stays queued for the next set, the timed retry or the flush at exit. Without a database
// handle nothing is queued and the map alone serves the session.
constexpr const char* FileName = "settings.db";
// Both kind names are part of the file format: loadRows compares them with the stored text, so
// renaming one would make existing rows count as malformed.
constexpr const char* KindInt = "int";
constexpr const char* KindString = "string";
using Value = std::variant<int, std::string>;

// Holds null until current() or setCurrent() fills it. Returned by reference so that those two can
// replace the pointer itself.
std::unique_ptr<SettingsStore>& currentStore() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

// Failures of the moment or of the device, not of the file: setting the file aside would not help.
bool isTransient(int rc) {
    // The low byte is the primary code; the extended codes switched on in attach add detail above
    // it. SQLITE_IOERR_READ is 266, and 266 & 0xff gives 10, SQLITE_IOERR.
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
        case SQLITE_FULL:
        case SQLITE_IOERR:
            return true;
        default:
            return false;
    }
}

// Appends to the whole name, so "settings.db" with "-wal" becomes "settings.db-wal", the name
// SQLite itself uses.
fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.string() + suffix);
}

// Looks at the entry itself without following a link, so a dangling link counts as present. A
// lookup that fails counts as absent.
bool isPresent(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// The database keeps its journal files beside it under its own name plus -wal and -shm; the
// kept copy gets the same pair so it can still be opened as it was.
std::optional<fs::path> moveAside(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + fileTimestamp();
    fs::path kept(base);
    // A rename may replace an existing target, so a second copy within the same second takes "-2",
    // then "-3", rather than overwrite the first.
    for (int n = 2; isPresent(kept) || isPresent(withSuffix(kept, "-wal")); ++n) {
        kept = fs::path(base + "-" + std::to_string(n));
    }
    std::error_code ec;
    // The main file may be missing while a leftover -wal exists; then only the journal files are
    // moved.
    if (isPresent(file)) {
        fs::rename(file, kept, ec);
        if (ec) {
            log::error("Cannot move the unusable settings database {} aside: {}", file.string(),
                       ec.message());
            return std::nullopt;
        }
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path from = withSuffix(file, suffix);
        if (!isPresent(from)) continue;
        fs::rename(from, withSuffix(kept, suffix), ec);
        if (ec) {
            // A stale journal left beside a fresh database would be replayed into it.
            log::error("Cannot move {} aside: {}", from.string(), ec.message());
            return std::nullopt;
        }
    }
    return kept;
}

// Every well-formed row into `cache`; SQLITE_OK, or the error that stopped the read.
int loadRows(sqlite3* db, const fs::path& file, std::map<std::string, Value, std::less<>>& cache) {
    // Rows read before an error stay in `cache`, so callers must discard it on failure: attach
    // clears its map, attachReadOnly reads into a local one.
    sqlite3_stmt* raw = nullptr;
    int r = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> all(raw, &sqlite3_finalize);
    if (r != SQLITE_OK) return r;
    while ((r = sqlite3_step(all.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = all.get();
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        const auto* kindText = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        // The length comes from SQLite, so a key containing a zero byte is kept whole.
        std::string key =
            keyText ? std::string(keyText, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)))
                    : std::string();
        std::string kind = kindText ? kindText : "";
        int type = sqlite3_column_type(row, 2);
        if (kind == KindInt && type == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(row, 2);
            // SQLite integers have 64 bits. A value such as 3000000000 does not fit an int, so it
            // falls through to the warning instead of being cut to a wrong number.
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                cache.insert_or_assign(std::move(key), static_cast<int>(v));
                continue;
            }
        } else if (kind == KindString && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            cache.insert_or_assign(
                std::move(key),
                std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
            continue;
        }
        // Left on disk untouched; the next set of this key replaces it.
        log::warning("Settings database {}: ignoring the malformed value of key \"{}\"",
                     file.string(), key);
    }
    return r == SQLITE_DONE ? SQLITE_OK : r;
}

// Steady clock, so a change of the system time cannot stall or hurry the retries. Only differences
// between two results mean anything.
std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void SettingsStore::DbCloser::operator()(sqlite3* db) const {
    // The v2 form accepts a connection whose statements are still open and finishes the close when
    // the last one is finalized. attach relies on this when it fails while a local statement is
    // alive.
    sqlite3_close_v2(db);
}
void SettingsStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

SettingsStore::~SettingsStore() {
    // Runs before the members are destroyed, so the connection and the prepared statements can
    // still be used.
    flush();
}

std::unique_ptr<SettingsStore> SettingsStore::openInMemory() {
    // With db_ left null, write and deleteAll stop after changing the cache.
    return std::unique_ptr<SettingsStore>(new SettingsStore());
}

std::unique_ptr<SettingsStore> SettingsStore::open(const fs::path& folder) {
    auto store = std::unique_ptr<SettingsStore>(new SettingsStore());
    std::error_code ec;
    // The error is not examined here: a folder that could not be made shows up as a failed open in
    // attach.
    fs::create_directories(folder, ec);
    const fs::path file = folder / FileName;

    Attached first = store->attach(file);
    if (first.outcome == Outcome::Ready) return store;
    if (first.outcome == Outcome::Unavailable) {
        // Locked by another process, or the disk failed us: the file is not known to be broken.
        log::error(
            "Settings database {} cannot be used now ({}); settings will not be kept this session",
            file.string(), first.reason);
        return openInMemory();
    }
    // With neither the file nor a journal there, nothing can be set aside; the location itself is
    // the problem.
    if (!isPresent(file) && !isPresent(withSuffix(file, "-wal"))) {
        log::error("Cannot create the settings database {} ({}); settings will not be kept",
                   file.string(), first.reason);
        return openInMemory();
    }
    // Only an outcome of Unusable with something on disk gets this far. The fresh attempt below
    // needs both the database and its journals out of the way.
    std::optional<fs::path> kept = moveAside(file);
    if (!kept) {
        log::error("Settings database {} is unusable ({}); settings will not be kept",
                   file.string(), first.reason);
        return openInMemory();
    }
    log::warning(
        "Settings database {} could not be used ({}); kept it as {} and started with default "
        "settings",
        file.string(), first.reason, kept->string());

    store = std::unique_ptr<SettingsStore>(new SettingsStore());
    Attached fresh = store->attach(file);
    if (fresh.outcome == Outcome::Ready) return store;
    log::error("Cannot create a fresh settings database {} ({}); settings will not be kept",
               file.string(), fresh.reason);
    return openInMemory();
}

SettingsStore::Attached SettingsStore::attach(const fs::path& file) {
    // Undoes a partial attach. The statements are finalized before the connection closes, and the
    // cache is emptied so that rows from a rejected file do not leak into the session.
    auto abandon = [&] {
        cache_.clear();
        upsert_.reset();
        deleteAll_.reset();
        if (db_) {
            // Closing must neither fold the journal into the file nor delete it: both are kept.
            int on = 1;
            sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &on);
        }
        db_.reset();
    };
    // The message is taken before abandon() closes the connection that owns it. The result code
    // then decides whether open leaves the file alone or moves it aside.
    auto failed = [&](int rc, const std::string& what) {
        std::string reason = what + ": " + (db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc));
        abandon();
        return Attached{isTransient(rc) ? Outcome::Unavailable : Outcome::Unusable, reason};
    };

    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands out a handle even when opening fails. Taking it before the check lets
    // failed() read its message and close it.
    db_.reset(raw);
    if (rc != SQLITE_OK) return failed(rc, "open");
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), 2000);
    // SQLite can fall back to a read-only connection although writing was asked for, so success
    // alone does not prove that the file can be written.
    if (sqlite3_db_readonly(db_.get(), "main") == 1) {
        db_.reset();
        return attachReadOnly(file);
    }

    auto prepare = [&](const char* sql, Stmt& out) {
        sqlite3_stmt* stmt = nullptr;
        int r = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        out.reset(stmt);
        return r;
    };

    {
        Stmt check;
        // Opening does not yet read the content, so a file that is no database is found out here.
        // The argument 1 stops the check at the first problem.
        if ((rc = prepare("PRAGMA integrity_check(1)", check)) != SQLITE_OK) {
            return failed(rc, "integrity check");
        }
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return failed(rc, "integrity check");
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        // Copied because the text belongs to the statement, which is reset before the message is
        // used.
        std::string result = verdict ? verdict : "";
        if (result != "ok") {
            check.reset();
            abandon();
            // The report has one problem per line; the log wants one line.
            std::replace(result.begin(), result.end(), '\n', ' ');
            return Attached{Outcome::Unusable, "integrity check failed: " + result};
        }
    }
    bool hasTable = false;
    {
        Stmt q;
        if ((rc = prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'settings'",
                          q)) != SQLITE_OK) {
            return failed(rc, "schema");
        }
        rc = sqlite3_step(q.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failed(rc, "schema");
        hasTable = rc == SQLITE_ROW;
    }

    // Both statements name the table, so they can be prepared only once it exists: before loading
    // for an old file, after CREATE TABLE for a new one.
    auto prepareAll = [&] {
        int r = prepare(
            "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
            upsert_);
        if (r == SQLITE_OK) r = prepare("DELETE FROM settings", deleteAll_);
        return r;
    };
    // Nothing is written before the file is known to hold our table, so a file that is set aside
    // is kept exactly as it was found.
    if (hasTable) {
        // This also tests the table's shape: a missing column, or a key without a uniqueness rule
        // for ON CONFLICT, fails here before anything is written.
        if ((rc = prepareAll()) != SQLITE_OK) return failed(rc, "schema");
        if ((rc = loadRows(db_.get(), file, cache_)) != SQLITE_OK) return failed(rc, "read");
    }
    {
        Stmt mode;
        if ((rc = prepare("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK ||
            (rc = sqlite3_step(mode.get())) != SQLITE_ROW) {
            return failed(rc, "journal mode");
        }
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
        // Rollback journaling is just as safe against a crash, only slower.
        if (!name || std::string(name) != "wal") {
            log::warning("Settings database {} cannot use WAL journaling; using {}", file.string(),
                         name ? name : "?");
        }
    }
    // Under WAL this skips the disk sync at each commit: a killed process loses nothing committed,
    // while a power cut may drop the latest commits without damaging the database.
    if ((rc = sqlite3_exec(db_.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) !=
        SQLITE_OK) {
        return failed(rc, "synchronous mode");
    }
    if (!hasTable) {
        // `value` has no declared type, so SQLite stores integers and text as they are bound. The
        // string "12" stays text, which the type test in loadRows depends on.
        if ((rc = sqlite3_exec(db_.get(),
                               "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, "
                               "kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID",
                               nullptr, nullptr, nullptr)) != SQLITE_OK) {
            return failed(rc, "schema");
        }
        if ((rc = prepareAll()) != SQLITE_OK) return failed(rc, "schema");
    }

    file_ = file;
    // Start-up may wait for a lock; a set during play may not (the value waits instead).
    sqlite3_busy_timeout(db_.get(), WriteBusyMs);
    return Attached{Outcome::Ready, ""};
}

SettingsStore::Attached SettingsStore::attachReadOnly(const fs::path& file) {
    // Read as it stands; never set aside, never written. The WAL needs a writable folder for
    // its index, so a database that cannot be read that way is read from its main file alone.
    std::string reason;
    // The second query tells SQLite that the file cannot change, so it skips locking and ignores
    // the WAL; changes still sitting only there are not seen.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        const std::string uri = "file:" + file.string() + "?" + query;
        sqlite3* raw = nullptr;
        int rc =
            sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        Db db(raw);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db.get(), 2000);
            std::map<std::string, Value, std::less<>> rows;
            rc = loadRows(db.get(), file, rows);
            if (rc == SQLITE_OK) {
                // Only a complete read reaches the cache. db_ stays null, which keeps later sets
                // in memory.
                cache_ = std::move(rows);
                readOnly_ = true;
                file_ = file;
                log::warning(
                    "Settings database {} is read-only: its {} settings are used, and this "
                    "session's changes are kept in memory only",
                    file.string(), cache_.size());
                return Attached{Outcome::Ready, ""};
            }
        }
        reason = std::string("read-only: ") + (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc));
    }
    // A file we may not write is not ours to move or replace.
    return Attached{Outcome::Unavailable, reason};
}

SettingsStore& SettingsStore::current() {
    auto& store = currentStore();
    if (!store) store = open(DataFolder::current());
    return *store;
}

// The old store is destroyed here, which flushes and closes it; references obtained earlier from
// current() are then invalid.
void SettingsStore::setCurrent(std::unique_ptr<SettingsStore> store) {
    currentStore() = std::move(store);
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return defaultValue;
    // A key stored as a string yields the default, although hasKey reports it as present.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string SettingsStore::getString(const std::string& key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return "";
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : "";
}

void SettingsStore::setInt(const std::string& key, int value) {
    write(key, Value(value));
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    write(key, Value(value));
}

bool SettingsStore::hasKey(const std::string& key) const {
    return cache_.count(key) != 0;
}

std::vector<std::pair<std::string, std::string>> SettingsStore::entries() const {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(cache_.size());
    // The map's order gives the sorting. The kind is lost in the text: integer 5 and string "5"
    // look the same.
    for (const auto& [key, value] : cache_) {
        if (const int* i = std::get_if<int>(&value)) {
            out.emplace_back(key, std::to_string(*i));
        } else {
            out.emplace_back(key, std::get<std::string>(value));
        }
    }
    return out;
}

void SettingsStore::write(const std::string& key, const Value& value) {
    // The cache takes the value even when the disk refuses it, so the session stays consistent.
    cache_.insert_or_assign(key, value);
    if (!db_) return;
    // A newer value replaces a waiting one for the same key: 3 then 5 set under a lock leaves a
    // single write of 5.
    pending_.insert_or_assign(key, value);
    writePending();
}

void SettingsStore::deleteAll() {
    cache_.clear();
    if (!db_) return;
    // Sets still waiting are older than the clear and must not reappear after it. Later ones queue
    // up again and are written after the DELETE.
    pending_.clear();
    clearPending_ = true;
    writePending();
}

bool SettingsStore::writePending() {
    if (!db_ || (pending_.empty() && !clearPending_)) return true;
    // Stamped before the attempt, so failed sets also push back the next retry.
    lastAttemptMs_ = nowMs();
    sqlite3* db = db_.get();
    // Takes the write lock at once, so waiting for another process happens here, within the busy
    // timeout, rather than halfway through the writes.
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && clearPending_) {
        rc = sqlite3_step(deleteAll_.get());
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        sqlite3_reset(deleteAll_.get());
    }
    for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_stmt* stmt = upsert_.get();
        // SQLITE_STATIC means the text is not copied. It must stay unchanged in pending_ until the
        // step is done; the bindings are cleared afterwards.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&it->second)) {
            sqlite3_bind_text(stmt, 2, KindInt, -1, SQLITE_STATIC);
            sqlite3_bind_int(stmt, 3, *i);
        } else {
            const std::string& text = std::get<std::string>(it->second);
            sqlite3_bind_text(stmt, 2, KindString, -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        rc = sqlite3_step(stmt);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Copied first, because the ROLLBACK would replace the message.
        const std::string why = sqlite3_errmsg(db);
        // Autocommit is on when BEGIN failed or SQLite has already rolled back; there is then no
        // transaction to end.
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (!failing_) {
            log::error("Could not save {} to {} now: {}; kept, and tried again shortly",
                       pending_.size() == 1 && !clearPending_
                           ? "setting \"" + pending_.begin()->first + "\""
                           : std::to_string(pendingCount()) + " settings",
                       file_.string(), why);
        }
        failing_ = true;
        return false;
    }
    if (failing_) log::info("Saved the settings that waited ({})", file_.string());
    failing_ = false;
    // The queue is emptied only after a successful COMMIT, so a failure at any step leaves it
    // complete for the next attempt.
    pending_.clear();
    clearPending_ = false;
    return true;
}

void SettingsStore::retryPending() {
    if (pending_.empty() && !clearPending_) return;
    if (nowMs() - lastAttemptMs_ < RetryIntervalMs) return;
    writePending();
}

bool SettingsStore::flush() {
    // Only stores with a connection ever queue anything, so past this line db_ is not null.
    if (pending_.empty() && !clearPending_) return true;
    sqlite3_busy_timeout(db_.get(), ExitBusyMs);
    bool ok = writePending();
    // Restored because the game may go on after a flush, and a set must again give up within a few
    // milliseconds.
    sqlite3_busy_timeout(db_.get(), WriteBusyMs);
    if (!ok)
        log::error("{} settings could not be saved to {}; they are lost when the game ends",
                   pendingCount(), file_.string());
    return ok;
}

void SettingsStore::flushCurrent() {
    // Does not open a store just to flush it.
    if (auto& store = currentStore()) store->flush();
}

}  // namespace glim
