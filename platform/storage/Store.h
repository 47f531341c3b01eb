#pragma once
// The key-value save store: a persistent map from text keys to an int, a float or a text.
//
// Reads are served from memory. Writes land in memory at once and reach the file in batches (one SQLite
// transaction per flush): when the batch window has passed since the first unflushed write (Tick), on Save(),
// and when the store is destroyed. A kill at any moment loses at most the last batch; the file is never left
// half-written. Start-up sets a damaged file aside (never deletes it) and falls back to the newest good
// backup. Not thread-safe: the game uses it from its main thread.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace bh {

struct StoreOptions {
    double batchSeconds = 0.25;  // write batch window [real seconds]
    int backups = 3;             // rotating backups kept beside the file (<name>.bak1 is the newest)
    bool writeThrough = false;   // flush on every write (one transaction per Set; for measurement)
    /// Open without writing anything to the save folder, as for a save that cannot be written: the values are
    /// read and then kept in memory only (OpenState() is ReadOnly).
    bool readOnly = false;
};

/// What opening a save file came to.
enum class StoreOpenState {
    InMemory,            // no file at all (InMemory, Snapshot)
    Opened,              // the save file was sound and is written as the game goes
    NewSave,             // there was no save file (nor a good backup): a new, empty save was started
    RestoredFromBackup,  // the save file was damaged or missing: the newest good backup took its place
    NewSaveAfterDamage,  // the save file was damaged and no backup was good: a new save was started
    ReadOnly,            // the save can be read but not written: its values are kept in memory only
    SecondCopyInMemory,  // another copy of the game holds the save: its values are kept in memory only
    Unavailable,         // no file could be read or created: the session starts empty, in memory only
};

/// A short lower-case name of the state, for log and status lines ("restored from a backup").
const char* StoreOpenStateName(StoreOpenState state);

class Store {
public:
    /// Opens (or creates) the save file. Never null. The file is judged read-only first; only a sound one is
    /// ever written. A damaged file is set aside and replaced by the newest good backup or a new save; a
    /// missing one with backups beside it is restored from them; one that cannot be written, or that another
    /// copy of the game holds, leaves a store that keeps its values in memory only. OpenState() tells which.
    static std::unique_ptr<Store> OpenFile(const std::filesystem::path& file, StoreOptions options = {});
    /// A store with no file at all (tests, tools).
    static std::unique_ptr<Store> InMemory();
    /// What the file holds committed right now, loaded into an in-memory store: the file is opened read-only,
    /// with no recovery and no backups. Null when the file cannot be read. For tools and tests.
    static std::unique_ptr<Store> Snapshot(const std::filesystem::path& file);

    ~Store();  // flushes
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// A key read with another type than it was written gives the default.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;

    void SetInt(std::string_view key, int v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, std::string_view v);

    bool HasKey(std::string_view key) const;
    /// HasKey and GetInt (or GetFloat) in one look-up: false for an absent key; a key of another type gives
    /// `def` in `out`.
    bool FindInt(std::string_view key, int def, int& out) const;
    bool FindFloat(std::string_view key, float def, float& out) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Flushes now (explicit save, scene change, quit). Failures are logged; the values stay pending.
    void Save();
    /// Asks for a flush at the next Tick, the end of the frame, whatever the batch window: game code asks
    /// this way, so a flush never falls inside an action (a sale's cash written without its unit taken).
    void SaveAtFrameEnd() { saveAsked_ = true; }
    /// Called once per frame with the real (unscaled) clock, in seconds. Flushes once the batch window has
    /// passed since the first unflushed write, which is dated by the latest Tick (or the next one, before
    /// any).
    void Tick(double realSeconds);
    /// Called after every batch that has reached the file (not for an empty flush, nor for a store without a
    /// file): a program whose files are only a copy of its real storage (a browser's) hands them on from
    /// here. One listener; an empty function removes it.
    void OnBatchWritten(std::function<void()> listener) { onBatchWritten_ = std::move(listener); }
    /// Moves what the write-ahead log holds into the main file and empties the log, so that copying the
    /// save's files elsewhere copies only what the save holds, not a log that grows to megabytes between
    /// SQLite's own checkpoints. Pending writes are not flushed. False (and logged) when there is no file or
    /// it fails.
    bool CheckpointLog();

    /// True when the values reach a file; false for an in-memory store and for a file that could not be
    /// opened or created (its values are kept in memory only).
    bool Persistent() const { return db_ != nullptr; }
    /// True while the last flush failed (a full disk, an I/O error): the values wait in memory and every
    /// batch window tries again. The player is told for as long as it lasts. Also true while a save that
    /// start-up could not open for a fault of the device or of access is kept in memory: every batch window
    /// tries to open it again, and once it opens (unchanged since it was read) the session's changes reach
    /// it. A save whose values could not be read at all is never written by the session that could not read
    /// it: this stays true, and the next start reads it.
    bool WritesFailing() const { return failing_; }
    /// True when start-up found the save damaged, or missing beside its backups, and replaced it.
    bool Recovered() const { return recovered_; }
    /// What start-up had to do, worded for the player (a restored backup, a new save after damage, a save
    /// that will not be kept); empty when the save opened normally or was started new.
    const std::string& RecoveryMessage() const { return recoveryMessage_; }
    /// How opening went.
    StoreOpenState OpenState() const { return openState_; }

    /// FNV-1a 64 over every (key, type, value) in key order, with a fixed little-endian encoding: the same
    /// contents give the same number on every machine.
    std::uint64_t Checksum() const;
    std::size_t Size() const { return live_; }
    std::vector<std::string> Keys() const;  // sorted
    /// Writes not yet in the file (set or deleted keys, or a pending DeleteAll).
    bool HasPendingWrites() const { return clearPending_ || !dirty_.empty(); }
    const std::filesystem::path& File() const { return file_; }

    /// The process-wide store the game uses (non-owning; cleared when that store is destroyed).
    static Store* Current();
    static void SetCurrent(Store* store);

private:
    struct Db;  // the SQLite connection and its prepared statements
    using Value = std::variant<std::int32_t, float, std::string>;
    struct Entry {
        Value value;
        bool live = true;    // false: deleted, kept until the delete reaches the file
        bool dirty = false;  // listed in dirty_
    };
    using Map = std::map<std::string, Entry, std::less<>>;

    Store();
    const Entry* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);
    void MarkDirty(Map::iterator it);
    void StartWindow();
    bool Flush();
    /// One transaction with every pending write; false (with the connection's last code) when it failed.
    bool WriteBatch();
    bool LoadFrom(Db& db);
    void OpenOrRecover(const std::filesystem::path& file);
    bool TakeLock(const std::filesystem::path& file);
    /// `deviceFault`, when given, tells whether a failure was the device's (a full disk, an I/O error, a
    /// file SQLite could not make beside the save) rather than a save that may not be written.
    bool OpenWritable(const std::filesystem::path& file, std::string& why, bool* deviceFault = nullptr);
    /// Opens `db` on the sound save `file` for writing (WAL, the statements) and proves it with one real
    /// write; nothing is loaded.
    static bool WritableDb(const std::filesystem::path& file, Db& db, std::string& why, bool* deviceFault);
    bool CreateFresh(const std::filesystem::path& file, std::string& why);
    bool RestoreNewestBackup(const std::filesystem::path& file, std::filesystem::path& used);
    void KeepInMemory(const std::filesystem::path& file, StoreOpenState state, std::string message);
    /// One more try at the save start-up could not open (see WritesFailing); true once it is open.
    bool TryReopen();
    /// Whether a flush now tries the save again: once a batch window has passed since the last try.
    bool ReopenDue() const;
    void BackUp(const std::filesystem::path& file);

    Map entries_;
    // The same entries by key, hashed: a game reads and writes a few keys every frame, and comparing long
    // keys down the tree cost more than the rest of the lookup. The views are the map's own keys.
    std::unordered_map<std::string_view, Map::iterator> index_;
    Map::iterator Lookup(std::string_view key) const;
    std::vector<Map::iterator> dirty_;
    std::size_t live_ = 0;
    bool clearPending_ = false;
    double clock_ = 0.0;  // the latest Tick's clock
    bool haveClock_ = false;
    double windowStart_ = 0.0;  // the clock at the first unflushed write
    bool windowStarted_ = false;
    bool saveAsked_ = false;  // SaveAtFrameEnd was called since the last Tick
    bool failing_ = false;    // the last flush failed (logged once until a flush succeeds)
    StoreOptions options_;
    std::filesystem::path file_;
    std::unique_ptr<Db> db_;
    std::function<void()> onBatchWritten_;
    bool recovered_ = false;
    std::string recoveryMessage_;
    StoreOpenState openState_ = StoreOpenState::InMemory;
    int lockFd_ = -1;  // <name>.lock, held with an advisory lock while the store lives
    // A save start-up could not open for a fault of the device or of access, tried again every batch window:
    // Write, its values were read (immutably) and the session's changes are written to it once it opens and
    // still holds what was read (startChecksum_); ReadAtNextStart, nothing could be read, so the session
    // never writes over it and only says once when it can be read again.
    enum class Reopen { None, Write, ReadAtNextStart };
    Reopen reopen_ = Reopen::None;
    std::uint64_t startChecksum_ = 0;  // Checksum() of what start-up read from the save
    double lastReopenTry_ = 0.0;       // the clock at the last try
    bool reopenTried_ = false;
};

/// Static facade the game code uses; forwards to Store::Current(). With no current store, reads give the
/// default and writes are dropped (one log line until a store is set again).
class Prefs {
public:
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0.f);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetInt(std::string_view key, int v);
    static void SetFloat(std::string_view key, float v);
    static void SetString(std::string_view key, std::string_view v);
    static bool HasKey(std::string_view key);
    static bool FindInt(std::string_view key, int def, int& out);
    static bool FindFloat(std::string_view key, float def, float& out);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Game code's explicit save: written at the end of the frame, between actions.
    static void Save();
};

}  // namespace bh
