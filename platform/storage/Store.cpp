#include "platform/storage/Store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/base/Log.h"

namespace bh {
namespace fs = std::filesystem;

// Values are held as std::int32_t while the public calls take int; equal sizes mean that no number
// changes on the way in or out.
static_assert(sizeof(int) == sizeof(std::int32_t), "the store keeps 32-bit ints");
static_assert(sizeof(float) == sizeof(std::uint32_t), "the store keeps 32-bit floats");

namespace {

// Type codes in the kv table's `type` column. Floats keep their 32-bit pattern in `num`.
constexpr int kTypeInt = 1;
// These codes are stored in save files and also go into Checksum, so changing or reusing one makes
// old rows load as the wrong type or be skipped.
constexpr int kTypeFloat = 2;
constexpr int kTypeText = 3;
// Stored in SQLite's user_version. JudgeOpen reports a file with another number as damaged, and
// OpenOrRecover then sets it aside, so raising this needs a way to carry older saves over.
constexpr int kSchemaVersion = 1;
// How long SQLite keeps trying for a lock before it returns SQLITE_BUSY; the calling thread waits
// meanwhile.
constexpr int kBusyTimeoutMs = 1000;

// IF NOT EXISTS lets Configure run this on each open. The key column is the primary key, so INSERT
// OR REPLACE keeps one row per key.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, num INTEGER, str TEXT) WITHOUT ROWID";

std::uint32_t FloatBits(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
float BitsFloat(std::uint32_t bits) {
    float f = 0.f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

bool IsBusy(int rc) {
    // Extended result codes carry the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff is 5, SQLITE_BUSY.
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string LocalStamp(std::time_t t, const char* format) {
    std::tm tm{};
    localtime_r(&t, &tm);
    // Room for both formats used here, which give 15 and 16 characters for a four-digit year;
    // strftime returns 0 when the text does not fit, which would yield an empty stamp.
    char buf[64];
    const std::size_t n = std::strftime(buf, sizeof buf, format, &tm);
    return std::string(buf, n);
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    // Appends to the file name itself, where /= would start a new path component: save.db with
    // -wal gives save.db-wal, the name SQLite uses for its side file.
    p += std::string(suffix);
    return p;
}

// Index 1 is the newest backup and higher numbers are older; BackUp and RestoreNewestBackup both
// rely on that order.
fs::path BackupPath(const fs::path& file, int index) {
    return WithSuffix(file, ".bak" + std::to_string(index));
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    // A path that cannot be examined counts as absent, since the error is dropped and the result
    // is false.
    return fs::exists(p, ec);
}

/// Anything under that name, a dangling link included.
bool Present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

void RemoveQuietly(const fs::path& p) {
    std::error_code ec;
    fs::remove(p, ec);
}

/// Whether a -wal lies beside `file` that may hold writes not yet in it: anything under its name but an empty
/// file (which the failed open that judged the save may itself have left).
bool HoldsALog(const fs::path& file) {
    const fs::path wal = WithSuffix(file, "-wal");
    if (!Present(wal)) return false;
    std::error_code ec;
    return !fs::is_regular_file(fs::symlink_status(wal, ec)) || fs::file_size(wal, ec) != 0 || ec;
}

/// Renames `from` to `to` only while `to` does not exist (a hard link, then the old name dropped), so two
/// files set aside at the same moment never take one name. Filesystems without hard links fall back to a
/// plain rename after the check.
bool RenameNoReplace(const fs::path& from, const fs::path& to, std::error_code& ec) {
    // link fails with EEXIST in one step when the target is there, which a check followed by a
    // rename cannot promise.
    if (::link(from.c_str(), to.c_str()) == 0) {
        // Both names now refer to the same file. If the old one cannot be dropped, the new one is
        // taken away again, so from stays as it was.
        if (::unlink(from.c_str()) != 0) {
            ec.assign(errno, std::generic_category());
            ::unlink(to.c_str());
            return false;
        }
        return true;
    }
    const int err = errno;
    // These two errors are final answers: the target is taken, or the source is gone. Other errors
    // may just mean that links are not supported, so they go on to the plain rename.
    if (err == EEXIST || err == ENOENT) {
        ec.assign(err, std::generic_category());
        return false;
    }
    if (Exists(to)) {
        ec = std::make_error_code(std::errc::file_exists);
        return false;
    }
    fs::rename(from, to, ec);
    return !ec;
}

bool FsyncPath(const fs::path& p, bool folder = false) {
    // A read-only descriptor is enough for fsync. With folder set, the directory itself is written
    // out, which makes a finished rename in it durable.
    const int fd = ::open(p.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

fs::path FolderOf(const fs::path& file) {
    // A bare file name has an empty parent path, which open would reject, so the current folder is
    // named outright.
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

/// Sets `file` and its -wal/-shm aside as `<name>.corrupt-YYYYMMDD-HHMMSS` (then `-2`, `-3`… while a name,
/// or its -wal/-shm, is taken). False, with `ec`, when the file itself could not be moved.
bool SetAside(const fs::path& file, fs::path& aside, std::error_code& ec) {
    const fs::path base = WithSuffix(file, ".corrupt-" + LocalStamp(std::time(nullptr), "%Y%m%d-%H%M%S"));
    for (int n = 1; n < 10000; ++n) {
        aside = n == 1 ? base : WithSuffix(base, "-" + std::to_string(n));
        // A free main name is not enough: SQLite pairs a database with its -wal by name, so a
        // leftover one must not end up beside the file moved here.
        if (Exists(WithSuffix(aside, "-wal")) || Exists(WithSuffix(aside, "-shm"))) continue;
        ec.clear();
        if (RenameNoReplace(file, aside, ec)) break;
        // Only a taken name is worth trying another number for; other errors end the search.
        if (ec != std::errc::file_exists) return false;
    }
    if (ec) return false;
    for (const char* side : {"-wal", "-shm"}) {
        if (!Exists(WithSuffix(file, side))) continue;
        std::error_code sideEc;
        if (!RenameNoReplace(WithSuffix(file, side), WithSuffix(aside, side), sideEc))
            Log::Warning("save store: cannot set {} aside: {}", WithSuffix(file, side).string(),
                         sideEc.message());
    }
    FsyncPath(FolderOf(file), true);
    return true;
}

/// The work files of an interrupted start-up: a backup being made, a backup being put into place, a new
/// save being made.
constexpr const char* kWorkSuffixes[] = {".bak-tmp", ".restore-tmp", ".new-tmp"};

/// A `file:` URI for sqlite3_open_v2 with SQLITE_OPEN_URI.
std::string FileUri(const fs::path& file, std::string_view query) {
    std::string uri = "file:";
    // Escapes what a URI would read as syntax, plus spaces, control and non-ASCII bytes: "my
    // save#1.db" becomes "my%20save%231.db". The unsigned type keeps bytes from 0x80 up from
    // turning negative in the comparisons.
    for (unsigned char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f)
            uri += fmt::format("%{:02X}", c);
        else
            uri += static_cast<char>(c);
    }
    uri += '?';
    uri += query;
    return uri;
}

std::string FileTimeText(const fs::path& p) {
    struct stat st {};
    // A backup's modification time is about when it was made, as later renames do not change it;
    // the fallback text still reads well in the recovery messages.
    if (::stat(p.c_str(), &st) != 0) return "an earlier session";
    return LocalStamp(st.st_mtime, "%Y-%m-%d %H:%M");
}

}  // namespace

namespace {
// Unreachable: the device or access failed (a full disk, an I/O error, a log that cannot be opened, no
// permission), which says nothing about what the file holds.
enum class Verdict { Sound, Damaged, Busy, Unreachable };

bool CantOpen(int rc) { return (rc & 0xff) == SQLITE_CANTOPEN; }

/// Errors of the device or of access, as opposed to a file whose contents were read and found wrong. A read
/// that comes up short is the file's own end, so it is damage.
bool DeviceOrAccessError(int rc) {
    if (rc == SQLITE_IOERR_SHORT_READ) return false;
    switch (rc & 0xff) {
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_NOMEM:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_PROTOCOL:
        case SQLITE_READONLY:
        case SQLITE_NOLFS:
            return true;
        default:
            return false;
    }
}

/// A failure to open or write a sound save that the device caused (a full disk, an I/O error, a file SQLite
/// could not make beside the save in a folder that can be written), which may pass while the game runs; a
/// save or folder that may not be written is no such fault.
bool DeviceFault(int rc, const fs::path& file) {
    if (rc == SQLITE_IOERR_SHORT_READ) return false;
    switch (rc & 0xff) {
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_NOMEM:
        case SQLITE_PROTOCOL:
        case SQLITE_NOLFS:
            return true;
        case SQLITE_READONLY:
            // A save opened for writing that then cannot be written: SQLite's index or log beside it could
            // not be made, the device's doing when the save and its folder may be written.
            if (rc == SQLITE_READONLY_DIRECTORY) return false;
            [[fallthrough]];
        case SQLITE_CANTOPEN:
            return ::access(FolderOf(file).c_str(), W_OK) == 0 && ::access(file.c_str(), W_OK) == 0;
        default:
            return false;
    }
}
}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// The connection and the statements kept for its whole life.

struct Store::Db {
    // The statements belong to db and stay null until Configure prepares them, so a connection
    // used only for judging has none. lastRc holds the latest result code, which callers can read
    // after a false.
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* clear = nullptr;
    int lastRc = SQLITE_OK;

    Db() = default;
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    ~Db() { Close(); }

    // A failed open usually still leaves a handle that has the message; with no handle, the text
    // comes from the code alone.
    std::string Error() const { return db ? sqlite3_errmsg(db) : std::string(sqlite3_errstr(lastRc)); }

    bool Open(const fs::path& file, int flags) {
        // Overwrites db, so an earlier connection must be closed beforehand. Even when the open
        // fails the handle can be set; Close or the destructor frees it.
        lastRc = sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_EXRESCODE, nullptr);
        if (lastRc != SQLITE_OK) return false;
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        return true;
    }

    bool OpenUri(const std::string& uri, int flags) {
        lastRc = sqlite3_open_v2(uri.c_str(), &db, flags | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE, nullptr);
        if (lastRc != SQLITE_OK) return false;
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        return true;
    }

    void Close() {
        // Statements go before the connection. Finalising null does nothing, and the pointers are
        // nulled, so Close can be called again or on a connection that was not opened.
        for (sqlite3_stmt** s : {&begin, &commit, &rollback, &upsert, &erase, &clear}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    bool Exec(const char* sql) {
        lastRc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        return lastRc == SQLITE_OK;
    }

    bool Prepare(const char* sql, sqlite3_stmt** out) {
        lastRc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
        return lastRc == SQLITE_OK;
    }

    /// Runs a statement that returns no rows and resets it for the next use.
    bool Run(sqlite3_stmt* s) {
        // The code is taken from the step, before the reset. Without the reset the statement would
        // stay active and could not be bound again for the next entry.
        lastRc = sqlite3_step(s);
        sqlite3_reset(s);
        if (lastRc == SQLITE_ROW) lastRc = SQLITE_DONE;
        return lastRc == SQLITE_DONE;
    }

    /// The first column of the first row of a one-off query.
    bool QueryText(const char* sql, std::string& out) {
        sqlite3_stmt* s = nullptr;
        lastRc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        if (lastRc != SQLITE_OK) return false;
        lastRc = sqlite3_step(s);
        // A query with no rows returns false too, with lastRc left at SQLITE_DONE.
        bool ok = lastRc == SQLITE_ROW;
        if (ok) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            // The text is fetched before its length, so the byte count belongs to the UTF-8 form;
            // a NULL column gives length 0 and so an empty string.
            out.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        }
        sqlite3_finalize(s);
        return ok;
    }

    /// A real (harmless) write: rewrites the schema version in a committed transaction.
    bool ProbeWrite() {
        // IMMEDIATE asks for the write lock at once, so a lock held elsewhere shows up here and
        // not at a later statement.
        if (!Exec("BEGIN IMMEDIATE")) return false;
        if (!Exec(fmt::format("PRAGMA user_version={}", kSchemaVersion).c_str()) || !Exec("COMMIT")) {
            // The rollback below would overwrite lastRc, so the code of the first failure is kept
            // and put back.
            const int rc = lastRc;
            // Autocommit is on again when SQLite has already undone the transaction itself, and
            // another ROLLBACK would then be an error.
            if (!sqlite3_get_autocommit(db)) Exec("ROLLBACK");
            lastRc = rc;
            return false;
        }
        return true;
    }

    /// `PRAGMA integrity_check` answers a single "ok" row for a sound file. (quick_check is not enough: it
    /// passes a file whose keys are out of order, where lookups then miss rows that are there and writes
    /// add second copies of them.)
    bool IntegrityCheck(std::string& detail) {
        // The 1 limits the report to the first problem found, so detail holds either "ok" or that
        // one description.
        if (!QueryText("PRAGMA integrity_check(1)", detail)) {
            detail = Error();
            return false;
        }
        return detail == "ok";
    }

    /// Judges a save file without writing to it: opened read-only, it must be a non-empty SQLite file that
    /// passes `PRAGMA integrity_check`, holds the kv table and carries a schema version this game knows. A
    /// sound file stays open (read-only) on this connection.
    Verdict Judge(const fs::path& file, std::string& why) {
        Close();
        std::error_code ec;
        const auto status = fs::status(file, ec);
        if (ec) {
            why = ec.message();
            return Verdict::Unreachable;
        }
        if (!fs::is_regular_file(status)) {
            why = "not a file";
            return Verdict::Damaged;
        }
        if (fs::file_size(file, ec) == 0 || ec) {
            why = ec ? ec.message() : "the file is empty";
            return Verdict::Damaged;
        }
        Verdict v = JudgeOpen(file, /*immutable=*/false, why);
        // A save folder that cannot be written leaves SQLite no room for its WAL index; with no log to
        // replay, the file can be read as it stands.
        // The same holds for a device that cannot give SQLite room for its index (a nearly full disk).
        if ((v == Verdict::Damaged || v == Verdict::Unreachable) &&
            (CantOpen(lastRc) || DeviceOrAccessError(lastRc)) && !HoldsALog(file)) {
            const std::string firstWhy = why;
            const Verdict first = v;
            v = JudgeOpen(file, /*immutable=*/true, why);
            if (v != Verdict::Sound && first == Verdict::Unreachable) {
                v = first;
                why = firstWhy;
            }
        }
        if (v != Verdict::Sound) Close();
        return v;
    }

    Verdict JudgeOpen(const fs::path& file, bool immutable, std::string& why) {
        Close();
        const bool opened = immutable ? OpenUri(FileUri(file, "immutable=1"), SQLITE_OPEN_READONLY)
                                      : Open(file, SQLITE_OPEN_READONLY);
        auto classify = [&] {
            if (IsBusy(lastRc)) return Verdict::Busy;
            return DeviceOrAccessError(lastRc) ? Verdict::Unreachable : Verdict::Damaged;
        };
        auto failed = [&] {
            why = Error();
            return classify();
        };
        if (!opened) return failed();
        std::string detail;
        if (!IntegrityCheck(detail)) {
            why = "integrity_check: " + detail;
            // Only a check that read the file and found it wrong is damage.
            return lastRc == SQLITE_ROW ? Verdict::Damaged : classify();
        }
        std::string tables;
        if (!QueryText("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'kv'", tables))
            return failed();
        sqlite3_stmt* s = nullptr;
        lastRc = tables == "1" ? sqlite3_prepare_v2(db, "SELECT key, type, num, str FROM kv", -1, &s, nullptr)
                               : SQLITE_ERROR;
        sqlite3_finalize(s);
        if (lastRc != SQLITE_OK) {
            why = "it holds no save table";
            return Verdict::Damaged;
        }
        std::string version;
        if (!QueryText("PRAGMA user_version", version)) return failed();
        if (version != std::to_string(kSchemaVersion)) {
            why = fmt::format("its schema version is {}", version);
            return Verdict::Damaged;
        }
        return Verdict::Sound;
    }

    /// WAL, synchronous=NORMAL, the table, and the statements the flushes use.
    bool Configure() {
        std::string mode;
        if (!QueryText("PRAGMA journal_mode=WAL", mode)) return false;
        if (mode != "wal") Log::Warning("save store: journal mode is '{}', not WAL", mode);
        // The log is folded into the file every 64 pages (256 KB) and kept to that size, rather than SQLite's
        // 4 MB: a save of a few pages must fit on a nearly full phone.
        if (!Exec("PRAGMA synchronous=NORMAL") || !Exec("PRAGMA wal_autocheckpoint=64") ||
            !Exec("PRAGMA journal_size_limit=262144") || !Exec(kCreateTable))
            return false;
        std::string version;
        if (!QueryText("PRAGMA user_version", version)) return false;
        if (version == "0" && !Exec(fmt::format("PRAGMA user_version={}", kSchemaVersion).c_str()))
            return false;
        return Prepare("BEGIN IMMEDIATE", &begin) && Prepare("COMMIT", &commit) &&
               Prepare("ROLLBACK", &rollback) &&
               Prepare("INSERT OR REPLACE INTO kv(key, type, num, str) VALUES(?1, ?2, ?3, ?4)", &upsert) &&
               Prepare("DELETE FROM kv WHERE key = ?1", &erase) && Prepare("DELETE FROM kv", &clear);
    }

    /// A compact copy of the whole database into `target` (which must not exist yet).
    bool VacuumInto(const fs::path& target) {
        sqlite3_stmt* s = nullptr;
        lastRc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &s, nullptr);
        if (lastRc != SQLITE_OK) return false;
        const std::string name = target.string();
        // Bound as a parameter, so quotes in a path need no escaping.
        sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        lastRc = sqlite3_step(s);
        sqlite3_finalize(s);
        return lastRc == SQLITE_DONE;
    }
};

namespace {

Store*& CurrentSlot() {
    static Store* current = nullptr;
    return current;
}
// Set at the first dropped write, so a game that writes each frame without a store logs one line;
// SetCurrent clears it.
bool& PrefsWarned() {
    static bool warned = false;
    return warned;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------

Store::Store() = default;

Store::~Store() {
    reopenTried_ = false;  // one last try at a save that could not be opened, whenever the last one was
    Flush();
    db_.reset();
    if (lockFd_ >= 0) ::close(lockFd_);  // releases the lock
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

std::unique_ptr<Store> Store::InMemory() { return std::unique_ptr<Store>(new Store()); }

// Returns a store even when the file cannot be used; the open state and the recovery message tell
// the caller which case it was.
std::unique_ptr<Store> Store::OpenFile(const fs::path& file, StoreOptions options) {
    std::unique_ptr<Store> store(new Store());
    store->options_ = options;
    store->file_ = file;
    store->OpenOrRecover(file);
    return store;
}

std::unique_ptr<Store> Store::Snapshot(const fs::path& file) {
    if (!Exists(file)) return nullptr;
    // This connection lives only for the load: the returned store has no db_, takes no lock, and
    // keeps later writes to itself.
    Db db;
    std::string why;
    if (db.Judge(file, why) != Verdict::Sound) return nullptr;
    std::unique_ptr<Store> store(new Store());
    if (!store->LoadFrom(db)) return nullptr;
    return store;
}

bool Store::LoadFrom(Db& db) {
    entries_.clear();
    index_.clear();
    dirty_.clear();
    live_ = 0;
    clearPending_ = false;
    sqlite3_stmt* s = nullptr;
    db.lastRc = sqlite3_prepare_v2(db.db, "SELECT key, type, num, str FROM kv", -1, &s, nullptr);
    if (db.lastRc != SQLITE_OK) return false;
    int skipped = 0;
    while ((db.lastRc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        if (!k) {
            ++skipped;
            continue;
        }
        std::string key(k, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        const int type = sqlite3_column_int(s, 1);
        const sqlite3_int64 num = sqlite3_column_int64(s, 2);
        Value value;
        if (type == kTypeInt && num >= INT32_MIN && num <= INT32_MAX) {
            value.emplace<std::int32_t>(static_cast<std::int32_t>(num));
        } else if (type == kTypeFloat && num >= 0 && num <= static_cast<sqlite3_int64>(UINT32_MAX)) {
            value.emplace<float>(BitsFloat(static_cast<std::uint32_t>(num)));
        } else if (type == kTypeText) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
            value.emplace<std::string>(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 3)));
        } else {
            ++skipped;
            continue;
        }
        entries_.insert_or_assign(std::move(key), Entry{std::move(value)});
    }
    for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(it->first, it);
    const bool ok = db.lastRc == SQLITE_DONE;
    sqlite3_finalize(s);
    if (!ok) {
        entries_.clear();
        index_.clear();
        return false;
    }
    live_ = entries_.size();
    if (skipped > 0) Log::Warning("save store: skipped {} unreadable entries in {}", skipped, file_.string());
    return true;
}

void Store::OpenOrRecover(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path() && !options_.readOnly) fs::create_directories(file.parent_path(), ec);

    // One copy of the game at a time writes a save; a second one reads it and keeps its values in memory.
    if (!TakeLock(file)) {
        Db db;
        std::string why;
        if (Exists(file) && db.Judge(file, why) == Verdict::Sound) LoadFrom(db);
        KeepInMemory(file, StoreOpenState::SecondCopyInMemory,
                     "Another copy of the game is using this save; progress will not be kept this session.");
        return;
    }
    if (!options_.readOnly)
        for (const char* suffix : kWorkSuffixes)
            for (const char* side : {"", "-wal", "-shm", "-journal"})
                RemoveQuietly(WithSuffix(WithSuffix(file, suffix), side));

    if (!Exists(file)) {
        fs::path used;
        if (options_.readOnly) {
            KeepInMemory(
                file, StoreOpenState::ReadOnly,
                "There is no save file and none may be written; progress will not be kept this session.");
            return;
        }
        // A start-up that was stopped while it put a backup into place left the backups without a save file.
        if (RestoreNewestBackup(file, used)) {
            recovered_ = true;
            openState_ = StoreOpenState::RestoredFromBackup;
            recoveryMessage_ =
                fmt::format("The save file was missing; restored the backup from {}.", FileTimeText(used));
            Log::Warning("save store: {} was missing; restored {}", file.string(), used.filename().string());
            return;
        }
        std::string why;
        if (CreateFresh(file, why)) {
            openState_ = StoreOpenState::NewSave;
            return;
        }
        KeepInMemory(file, StoreOpenState::Unavailable,
                     "The save file could not be created; progress will not be kept this session.");
        Log::Error("save store: cannot create {}: {}; progress is kept in memory only", file.string(), why);
        return;
    }

    // Judge first, read-only: nothing is written to a file before it has passed.
    std::string why;
    {
        Db judge;
        const Verdict verdict = judge.Judge(file, why);
        if (verdict == Verdict::Busy) {
            KeepInMemory(
                file, StoreOpenState::ReadOnly,
                "The save file is in use by another program; progress will not be kept this session.");
            Log::Error("save store: {} is in use ({}); progress is kept in memory only", file.string(), why);
            return;
        }
        if (verdict == Verdict::Unreachable) {
            // The device or access failed, not the file: it is never set aside, and no older backup is put
            // over it. Next start, with the device well again, it opens as it was.
            KeepInMemory(file, StoreOpenState::ReadOnly,
                         "The save file cannot be read right now (the storage is full or unavailable); "
                         "progress will not be kept this session.");
            Log::Error(
                "save store: {} cannot be read ({}); it is left as it is and progress is kept in "
                "memory only",
                file.string(), why);
            // Tried again as the game goes, only to say when it can be read: a session that started
            // without the save's values never writes over them.
            if (!options_.readOnly) {
                reopen_ = Reopen::ReadAtNextStart;
                failing_ = true;
            }
            return;
        }
        if (verdict == Verdict::Sound) {
            std::string writeWhy = "opened read-only";
            bool deviceFault = false;
            if (!options_.readOnly) {
                judge.Close();
                if (OpenWritable(file, writeWhy, &deviceFault)) {
                    openState_ = StoreOpenState::Opened;
                    BackUp(file);
                    return;
                }
                // Sound but not writable (another user's save, a read-only folder or medium): never damaged.
                if (judge.Judge(file, why) != Verdict::Sound) judge.Close();
            }
            const bool read = judge.db && LoadFrom(judge);
            if (deviceFault) {
                // The device failed, not the save (a nearly full disk): the session plays on what was read
                // and every batch window tries the save again; its changes reach it once it opens.
                KeepInMemory(file, StoreOpenState::ReadOnly,
                             read ? "The save file cannot be written right now (the storage is full or "
                                    "unavailable); progress is kept in memory and saved once it can be."
                                  : "The save file cannot be read right now (the storage is full or "
                                    "unavailable); progress will not be kept this session.");
                Log::Error("save store: {} cannot be {} ({}); it is tried again as the game goes",
                           file.string(), read ? "written" : "read", writeWhy);
                reopen_ = read ? Reopen::Write : Reopen::ReadAtNextStart;
                startChecksum_ = Checksum();
                failing_ = true;
                return;
            }
            KeepInMemory(file, StoreOpenState::ReadOnly,
                         "The save file cannot be written; playing read-only, progress will not be kept this "
                         "session.");
            Log::Error("save store: {} cannot be written ({}); progress is kept in memory only",
                       file.string(), writeWhy);
            return;
        }
    }

    // Damaged (empty, unreadable, not a database, another program's database, failed check): set the file and
    // its -wal/-shm aside, untouched and never deleted, then put the newest good backup in its place.
    recovered_ = true;
    if (options_.readOnly) {
        KeepInMemory(
            file, StoreOpenState::Unavailable,
            "The save file is damaged and may not be repaired; progress will not be kept this session.");
        Log::Error("save store: {} is damaged ({}); opened read-only, it is left as it is", file.string(),
                   why);
        return;
    }
    fs::path aside;
    if (!SetAside(file, aside, ec)) {
        KeepInMemory(file, StoreOpenState::Unavailable,
                     "The save file is damaged and could not be set aside; progress will not be saved this "
                     "session.");
        Log::Error("save store: {} is damaged ({}) and cannot be moved aside: {}", file.string(), why,
                   ec.message());
        return;
    }
    fs::path used;
    if (RestoreNewestBackup(file, used)) {
        openState_ = StoreOpenState::RestoredFromBackup;
        recoveryMessage_ =
            fmt::format("The save file was damaged and has been set aside; restored the backup from {}.",
                        FileTimeText(used));
        Log::Warning("save store: {} was damaged ({}); set aside as {}; restored {}", file.string(), why,
                     aside.filename().string(), used.filename().string());
        return;
    }
    std::string createWhy;
    if (!CreateFresh(file, createWhy)) {
        KeepInMemory(
            file, StoreOpenState::Unavailable,
            "The save file was damaged and a new one could not be created; progress will not be kept "
            "this session.");
        Log::Error("save store: {} was damaged ({}); set aside as {}; cannot create a new save: {}",
                   file.string(), why, aside.filename().string(), createWhy);
        return;
    }
    openState_ = StoreOpenState::NewSaveAfterDamage;
    recoveryMessage_ = "The save file was damaged and has been set aside; started a new save.";
    Log::Warning("save store: {} was damaged ({}); set aside as {}; no good backup, started a new save",
                 file.string(), why, aside.filename().string());
}

bool Store::TakeLock(const fs::path& file) {
    const fs::path lock = WithSuffix(file, ".lock");
    // The lock is the save folder's own file: a link under its name is not followed.
    lockFd_ = options_.readOnly ? -1 : ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (lockFd_ < 0 && errno == ELOOP) {
        RemoveQuietly(lock);
        lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    }
    if (lockFd_ < 0) lockFd_ = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (lockFd_ < 0) return true;  // a folder that cannot be written: nobody can write this save
    int rc = 0;
    do {
        rc = ::flock(lockFd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0 || errno != EWOULDBLOCK) return true;
    ::close(lockFd_);
    lockFd_ = -1;
    return false;
}

// entries_ is left alone, so values loaded earlier stay readable. With db_ null, Flush still
// reports success and just marks entries as clean.
void Store::KeepInMemory(const fs::path& file, StoreOpenState state, std::string message) {
    db_.reset();
    openState_ = state;
    recoveryMessage_ = std::move(message);
    if (state == StoreOpenState::SecondCopyInMemory)
        Log::Error("save store: another copy of the game holds {}; progress is kept in memory only",
                   file.string());
}

bool Store::OpenWritable(const fs::path& file, std::string& why, bool* deviceFault) {
    auto db = std::make_unique<Db>();
    if (!WritableDb(file, *db, why, deviceFault)) return false;
    if (!LoadFrom(*db)) {
        why = fmt::format("load: {}", db->Error());
        if (deviceFault) *deviceFault = DeviceFault(db->lastRc, file);
        entries_.clear();
        index_.clear();
        dirty_.clear();
        live_ = 0;
        return false;
    }
    db_ = std::move(db);
    return true;
}

bool Store::WritableDb(const fs::path& file, Db& db, std::string& why, bool* deviceFault) {
    auto failed = [&](const char* what) {
        why = fmt::format("{}: {} ({})", what, db.Error(), db.lastRc);
        if (deviceFault) *deviceFault = DeviceFault(db.lastRc, file);
        return false;
    };
    if (!db.Open(file, SQLITE_OPEN_READWRITE)) return failed("open");
    if (sqlite3_db_readonly(db.db, "main") == 1) {
        why = "the file cannot be written";
        if (deviceFault) *deviceFault = false;
        return false;
    }
    if (!db.Configure()) return failed("configure");
    if (!db.ProbeWrite()) return failed("write");
    return true;
}

bool Store::ReopenDue() const {
    return !reopenTried_ || !haveClock_ || clock_ < lastReopenTry_ ||
           clock_ - lastReopenTry_ >= options_.batchSeconds;
}

bool Store::TryReopen() {
    reopenTried_ = true;
    lastReopenTry_ = clock_;
    if (reopen_ == Reopen::None) return db_ != nullptr;
    Db judge;
    std::string why;
    const Verdict verdict = judge.Judge(file_, why);
    if (verdict == Verdict::Unreachable || verdict == Verdict::Busy) return false;  // not yet
    if (reopen_ == Reopen::ReadAtNextStart) {
        reopen_ = Reopen::None;
        Log::Warning(
            "save store: {} can be read again; this session started without its values and does not write "
            "over them: the save is read at the next start",
            file_.string());
        return false;
    }
    auto giveUp = [&](const std::string& what) {
        reopen_ = Reopen::None;
        Log::Error("save store: {} {}; it is kept as it is and this session's progress stays in memory",
                   file_.string(), what);
        return false;
    };
    // Another copy of the game may have taken the save meanwhile: it is that copy's to write.
    if (lockFd_ < 0 && !TakeLock(file_)) return giveUp("is held by another copy of the game");
    if (verdict != Verdict::Sound) return giveUp(fmt::format("was damaged since it was read ({})", why));
    // Only a save that still holds what this session read takes its changes; it is read before anything
    // is written to it.
    {
        Store seen;
        if (!seen.LoadFrom(judge)) return false;
        if (seen.Checksum() != startChecksum_) return giveUp("was changed since this session read it");
    }
    judge.Close();
    auto db = std::make_unique<Db>();
    if (!WritableDb(file_, *db, why, nullptr)) return false;  // not yet
    db_ = std::move(db);
    reopen_ = Reopen::None;
    Log::Info("save store: {} can be written again; this session's changes are written to it",
              file_.string());
    if (!HasPendingWrites()) failing_ = false;
    return true;
}

bool Store::CreateFresh(const fs::path& file, std::string& why) {
    // Made whole under a work name and renamed into place, so a kill never leaves an empty save file.
    const fs::path tmp = WithSuffix(file, ".new-tmp");
    RemoveQuietly(tmp);
    {
        // The scope closes this connection before the sync and the rename. It does not switch to
        // WAL, so after closing, the one file holds everything; OpenWritable makes the switch
        // later.
        Db db;
        if (!db.Open(tmp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) || !db.Exec(kCreateTable) ||
            !db.Exec(fmt::format("PRAGMA user_version={}", kSchemaVersion).c_str())) {
            why = db.Error();
            db.Close();
            RemoveQuietly(tmp);
            RemoveQuietly(WithSuffix(tmp, "-journal"));
            return false;
        }
    }
    std::error_code ec;
    if (!FsyncPath(tmp)) {
        why = "cannot sync the new save";
        RemoveQuietly(tmp);
        return false;
    }
    fs::rename(tmp, file, ec);
    if (ec) {
        why = ec.message();
        RemoveQuietly(tmp);
        return false;
    }
    FsyncPath(FolderOf(file), true);
    return OpenWritable(file, why);
}

bool Store::RestoreNewestBackup(const fs::path& file, fs::path& used) {
    for (int i = 1; i <= options_.backups; ++i) {
        const fs::path backup = BackupPath(file, i);
        if (!Exists(backup)) continue;
        // A backup is the save folder's own copy: one that is a link to elsewhere is not read.
        if (std::error_code linkEc; fs::is_symlink(fs::symlink_status(backup, linkEc))) continue;
        {
            Db judge;
            std::string why;
            if (judge.Judge(backup, why) != Verdict::Sound) continue;  // a bad backup is left as it is
        }
        // Copied under a work name, synced and renamed into place: a kill leaves either no save file (the
        // next start restores again) or the whole backup.
        const fs::path tmp = WithSuffix(file, ".restore-tmp");
        std::error_code ec;
        RemoveQuietly(tmp);
        fs::copy_file(backup, tmp, ec);
        if (ec || !FsyncPath(tmp)) {
            RemoveQuietly(tmp);
            continue;
        }
        fs::rename(tmp, file, ec);
        if (ec) {
            RemoveQuietly(tmp);
            continue;
        }
        FsyncPath(FolderOf(file), true);
        std::string why;
        if (OpenWritable(file, why)) {
            used = backup;
            return true;
        }
        for (const char* side : {"", "-wal", "-shm"}) RemoveQuietly(WithSuffix(file, side));
    }
    return false;
}

void Store::BackUp(const fs::path& file) {
    // Back up the last good file so a later damaged one can be restored.
    if (options_.backups <= 0) return;
    std::error_code ec;
    const fs::path tmp = WithSuffix(file, ".bak-tmp");
    RemoveQuietly(tmp);
    // The new copy is complete and synced before an older backup is touched, so a failure here
    // leaves the older ones as they were.
    if (!db_->VacuumInto(tmp) || !FsyncPath(tmp)) {
        Log::Warning("save store: backup of {} failed: {}", file.string(), db_->Error());
        RemoveQuietly(tmp);
        return;
    }
    // With 3 backups, .bak3 is removed, .bak2 becomes .bak3, .bak1 becomes .bak2, and the new copy
    // becomes .bak1. Going from the highest number down keeps a rename from overwriting a backup
    // that has not moved yet.
    RemoveQuietly(BackupPath(file, options_.backups));
    for (int i = options_.backups - 1; i >= 1; --i)
        if (Exists(BackupPath(file, i))) fs::rename(BackupPath(file, i), BackupPath(file, i + 1), ec);
    fs::rename(tmp, BackupPath(file, 1), ec);
    if (ec) Log::Warning("save store: cannot rotate backups of {}: {}", file.string(), ec.message());
    FsyncPath(FolderOf(file), true);
}

const char* StoreOpenStateName(StoreOpenState state) {
    switch (state) {
        case StoreOpenState::InMemory:
            return "in memory";
        case StoreOpenState::Opened:
            return "opened";
        case StoreOpenState::NewSave:
            return "new save";
        case StoreOpenState::RestoredFromBackup:
            return "restored from a backup";
        case StoreOpenState::NewSaveAfterDamage:
            return "new save after damage";
        case StoreOpenState::ReadOnly:
            return "read-only";
        case StoreOpenState::SecondCopyInMemory:
            return "second copy, in memory";
        case StoreOpenState::Unavailable:
            return "unavailable";
    }
    return "unknown";
}

// ---------------------------------------------------------------------------------------------------------------

Store::Map::iterator Store::Lookup(std::string_view key) const {
    const auto at = index_.find(key);
    return at != index_.end() ? at->second : const_cast<Map&>(entries_).end();
}

const Store::Entry* Store::Find(std::string_view key) const {
    const auto it = Lookup(key);
    return it != entries_.end() && it->second.live ? &it->second : nullptr;
}

int Store::GetInt(std::string_view key, int def) const {
    const Entry* e = Find(key);
    // No conversion between types: a key last set with SetFloat gives def here, even if it holds
    // 3.0.
    return e && std::holds_alternative<std::int32_t>(e->value) ? std::get<std::int32_t>(e->value) : def;
}

float Store::GetFloat(std::string_view key, float def) const {
    const Entry* e = Find(key);
    return e && std::holds_alternative<float>(e->value) ? std::get<float>(e->value) : def;
}

std::string Store::GetString(std::string_view key, std::string_view def) const {
    const Entry* e = Find(key);
    return e && std::holds_alternative<std::string>(e->value) ? std::get<std::string>(e->value)
                                                              : std::string(def);
}

bool Store::HasKey(std::string_view key) const { return Find(key) != nullptr; }

bool Store::FindInt(std::string_view key, int def, int& out) const {
    const Entry* e = Find(key);
    if (!e) return false;
    out = std::holds_alternative<std::int32_t>(e->value) ? std::get<std::int32_t>(e->value) : def;
    return true;
}

bool Store::FindFloat(std::string_view key, float def, float& out) const {
    const Entry* e = Find(key);
    if (!e) return false;
    out = std::holds_alternative<float>(e->value) ? std::get<float>(e->value) : def;
    return true;
}

void Store::MarkDirty(Map::iterator it) {
    // Already queued. Flush reads the value when it runs, so ten writes to one key in a window
    // cost one row.
    if (it->second.dirty) return;
    if (!HasPendingWrites()) StartWindow();  // the batch window starts at the first unflushed write
    it->second.dirty = true;
    // dirty_ holds iterators into entries_, so a queued entry must not be erased before Flush has
    // dealt with it.
    dirty_.push_back(it);
}

void Store::Put(std::string_view key, Value value) {
    auto it = Lookup(key);
    if (it == entries_.end()) {
        it = entries_.emplace(std::string(key), Entry{std::move(value)}).first;
        index_.emplace(it->first, it);
        ++live_;
    } else {
        Entry& e = it->second;
        if (e.live) {
            // Rewriting the same value (bit for bit) costs nothing; games do this every frame.
            const bool same = e.value.index() == value.index() &&
                              (std::holds_alternative<float>(value)
                                   ? FloatBits(std::get<float>(e.value)) == FloatBits(std::get<float>(value))
                                   : e.value == value);
            if (same) return;
        } else {
            e.live = true;
            ++live_;
        }
        e.value = std::move(value);
    }
    MarkDirty(it);
    if (options_.writeThrough) Flush();
}

void Store::SetInt(std::string_view key, int v) { Put(key, Value(std::in_place_type<std::int32_t>, v)); }
void Store::SetFloat(std::string_view key, float v) { Put(key, Value(std::in_place_type<float>, v)); }
void Store::SetString(std::string_view key, std::string_view v) {
    Put(key, Value(std::in_place_type<std::string>, v));
}

void Store::DeleteKey(std::string_view key) {
    const auto it = Lookup(key);
    if (it == entries_.end() || !it->second.live) return;
    it->second.live = false;
    it->second.value.emplace<std::int32_t>(0);
    --live_;
    MarkDirty(it);
    if (options_.writeThrough) Flush();
}

void Store::DeleteAll() {
    if (!HasPendingWrites()) StartWindow();
    entries_.clear();
    index_.clear();
    dirty_.clear();
    live_ = 0;
    clearPending_ = true;
    if (options_.writeThrough) Flush();
}

void Store::Save() { Flush(); }

bool Store::CheckpointLog() {
    if (!db_) return false;
    std::string busy;
    // One row: busy, log frames, checkpointed frames; busy is 1 when another connection held it up.
    if (!db_->QueryText("PRAGMA wal_checkpoint(TRUNCATE)", busy) || busy != "0") {
        Log::Warning("save store: could not empty the log of {} ({})", file_.string(),
                     sqlite3_errstr(db_->lastRc));
        return false;
    }
    return true;
}

void Store::StartWindow() {
    // Before the first Tick there is no time to start from, so windowStarted_ stays false and that
    // Tick sets the start.
    windowStart_ = clock_;
    windowStarted_ = haveClock_;
}

void Store::Tick(double realSeconds) {
    if (!std::isfinite(realSeconds)) return;
    clock_ = realSeconds;
    haveClock_ = true;
    if (!HasPendingWrites() && reopen_ == Reopen::None) {
        saveAsked_ = false;
        return;
    }
    if (saveAsked_) {
        saveAsked_ = false;
        Flush();
        return;
    }
    if (!windowStarted_ ||
        realSeconds < windowStart_) {  // first Tick since the write, or the clock went back
        windowStart_ = realSeconds;
        windowStarted_ = true;
    }
    if (realSeconds - windowStart_ >= options_.batchSeconds) Flush();
}

bool Store::Flush() {
    if (reopen_ != Reopen::None && ReopenDue()) TryReopen();
    if (!HasPendingWrites()) return true;
    if (!db_ && reopen_ == Reopen::Write) {
        StartWindow();  // kept pending for the save, tried again after another batch window
        return false;
    }
    if (db_) {
        Db& d = *db_;
        bool ok = WriteBatch();
        // A full device may still hold the save itself: the log SQLite keeps beside it grows to megabytes
        // between its own checkpoints. Emptied into the file, it gives its room back for one more try.
        if (!ok && (d.lastRc & 0xff) == SQLITE_FULL) {
            const int rc = d.lastRc;
            if (!sqlite3_get_autocommit(d.db)) d.Run(d.rollback);
            ok = CheckpointLog() && WriteBatch();
            if (!ok && d.lastRc == SQLITE_OK) d.lastRc = rc;
        }
        if (!ok) {
            const std::string error = d.db ? sqlite3_errmsg(d.db) : "";
            const std::string code = sqlite3_errstr(d.lastRc);
            if (!sqlite3_get_autocommit(d.db)) d.Run(d.rollback);
            if (!failing_)
                Log::Error("save store: cannot write {} ({}: {}); the values are kept and retried",
                           file_.string(), code, error);
            failing_ = true;
            StartWindow();  // retry after another batch window
            return false;
        }
        if (failing_) Log::Info("save store: writing {} works again", file_.string());
        failing_ = false;
    }
    const bool written = db_ != nullptr;
    for (const Map::iterator& it : dirty_) {
        if (it->second.live)
            it->second.dirty = false;
        else {
            index_.erase(it->first);
            entries_.erase(it);
        }
    }
    dirty_.clear();
    clearPending_ = false;
    windowStarted_ = false;
    if (written && onBatchWritten_) onBatchWritten_();
    return true;
}

bool Store::WriteBatch() {
    Db& d = *db_;
    {
        bool ok = d.Run(d.begin);
        if (ok && clearPending_) ok = d.Run(d.clear);
        for (std::size_t i = 0; ok && i < dirty_.size(); ++i) {
            const std::string& key = dirty_[i]->first;
            const Entry& e = dirty_[i]->second;
            sqlite3_stmt* s = e.live ? d.upsert : d.erase;
            int rc = sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (e.live && rc == SQLITE_OK) {
                if (const auto* iv = std::get_if<std::int32_t>(&e.value)) {
                    rc = sqlite3_bind_int(s, 2, kTypeInt);
                    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 3, *iv);
                    if (rc == SQLITE_OK) rc = sqlite3_bind_null(s, 4);
                } else if (const auto* fv = std::get_if<float>(&e.value)) {
                    rc = sqlite3_bind_int(s, 2, kTypeFloat);
                    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 3, FloatBits(*fv));
                    if (rc == SQLITE_OK) rc = sqlite3_bind_null(s, 4);
                } else {
                    const std::string& text = std::get<std::string>(e.value);
                    rc = sqlite3_bind_int(s, 2, kTypeText);
                    if (rc == SQLITE_OK) rc = sqlite3_bind_null(s, 3);
                    if (rc == SQLITE_OK)
                        rc = text.size() > static_cast<std::size_t>(INT_MAX)
                                 ? SQLITE_TOOBIG
                                 : sqlite3_bind_text(s, 4, text.data(), static_cast<int>(text.size()),
                                                     SQLITE_STATIC);
                }
            }
            if (rc != SQLITE_OK) {
                d.lastRc = rc;
                ok = false;
                sqlite3_clear_bindings(s);
                break;
            }
            ok = d.Run(s);
            sqlite3_clear_bindings(s);
        }
        if (ok) ok = d.Run(d.commit);
        return ok;
    }
}

// ---------------------------------------------------------------------------------------------------------------

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// 64-bit FNV-1a: each byte is XORed in first and the sum then multiplied, so the result depends on
// the order of the bytes.
struct Fnv {
    std::uint64_t h = kFnvOffset;
    void Byte(unsigned char b) {
        h ^= b;
        h *= kFnvPrime;
    }
    void U32(std::uint32_t v) {
        // Low byte first on any machine: 258 is fed as 2, 1, 0, 0.
        for (int i = 0; i < 4; ++i) Byte(static_cast<unsigned char>(v >> (8 * i)));
    }
    void Bytes(std::string_view s) {
        // The length goes first so that neighbouring texts cannot run together: "ab" then "c" and
        // "a" then "bc" would otherwise feed the same bytes.
        U32(static_cast<std::uint32_t>(s.size()));
        for (char c : s) Byte(static_cast<unsigned char>(c));
    }
};

}  // namespace

std::uint64_t Store::Checksum() const {
    Fnv f;
    // Covers the values in memory, flushed or not, and passes over deleted entries, so a flush
    // does not change the result.
    for (const auto& [key, e] : entries_) {
        if (!e.live) continue;
        f.Bytes(key);
        if (const auto* iv = std::get_if<std::int32_t>(&e.value)) {
            // The type byte tells int 0 from float 0.0, whose four value bytes are all zero as
            // well.
            f.Byte(kTypeInt);
            f.U32(static_cast<std::uint32_t>(*iv));
        } else if (const auto* fv = std::get_if<float>(&e.value)) {
            f.Byte(kTypeFloat);
            f.U32(FloatBits(*fv));
        } else {
            f.Byte(kTypeText);
            f.Bytes(std::get<std::string>(e.value));
        }
    }
    return f.h;
}

std::vector<std::string> Store::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(live_);
    for (const auto& [key, e] : entries_)
        if (e.live) keys.push_back(key);
    return keys;
}

Store* Store::Current() { return CurrentSlot(); }
// Does not take ownership; the store's destructor empties the slot if it is still installed.
// Clearing the flag gives a later stretch without a store its own warning.
void Store::SetCurrent(Store* store) {
    CurrentSlot() = store;
    PrefsWarned() = false;
}

// ---------------------------------------------------------------------------------------------------------------

namespace {
// Used by the calls that change something; the getters ask Store::Current directly and quietly
// give the default. The key is only for the log text.
Store* WritableStore(std::string_view key) {
    Store* s = Store::Current();
    if (!s && !PrefsWarned()) {
        PrefsWarned() = true;
        Log::Warning("prefs: no save store is open; the write of '{}' (and any more until one is) is dropped",
                     key);
    }
    return s;
}
}  // namespace

int Prefs::GetInt(std::string_view key, int def) {
    const Store* s = Store::Current();
    return s ? s->GetInt(key, def) : def;
}
float Prefs::GetFloat(std::string_view key, float def) {
    const Store* s = Store::Current();
    return s ? s->GetFloat(key, def) : def;
}
std::string Prefs::GetString(std::string_view key, std::string_view def) {
    const Store* s = Store::Current();
    return s ? s->GetString(key, def) : std::string(def);
}
void Prefs::SetInt(std::string_view key, int v) {
    if (Store* s = WritableStore(key)) s->SetInt(key, v);
}
void Prefs::SetFloat(std::string_view key, float v) {
    if (Store* s = WritableStore(key)) s->SetFloat(key, v);
}
void Prefs::SetString(std::string_view key, std::string_view v) {
    if (Store* s = WritableStore(key)) s->SetString(key, v);
}
bool Prefs::HasKey(std::string_view key) {
    const Store* s = Store::Current();
    return s && s->HasKey(key);
}
bool Prefs::FindInt(std::string_view key, int def, int& out) {
    const Store* s = Store::Current();
    return s && s->FindInt(key, def, out);
}
bool Prefs::FindFloat(std::string_view key, float def, float& out) {
    const Store* s = Store::Current();
    return s && s->FindFloat(key, def, out);
}
void Prefs::DeleteKey(std::string_view key) {
    if (Store* s = WritableStore(key)) s->DeleteKey(key);
}
void Prefs::DeleteAll() {
    if (Store* s = WritableStore("*")) s->DeleteAll();
}
void Prefs::Save() {
    if (Store* s = Store::Current()) s->SaveAtFrameEnd();
}

}  // namespace bh
