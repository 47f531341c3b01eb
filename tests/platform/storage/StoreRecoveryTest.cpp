// Start-up recovery, backups, and what a kill at any moment may cost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/base/Log.h"
#include "platform/storage/Store.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

fs::path Backup(const fs::path& file, int i) {
    fs::path p = file;
    p += ".bak" + std::to_string(i);
    return p;
}

std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(e.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string Garbage(std::size_t n) {
    std::mt19937 rng(7);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

/// Runs `sessions` sessions on the file, each setting generation = its number. Every session after the first
/// starts by backing up the previous one.
void RunSessions(const fs::path& file, int sessions) {
    for (int g = 1; g <= sessions; ++g) {
        auto s = Store::OpenFile(file);
        ASSERT_FALSE(s->Recovered());
        s->SetInt("generation", g);
    }
}

TEST(StoreRecovery, DamagedFileIsSetAsideAndTheNewestBackupRestored) {
    struct Damage {
        const char* name;
        std::function<std::string(std::string)> apply;
    };
    const Damage damages[] = {
        {"garbage bytes", [](std::string) { return Garbage(9000); }},
        {"header wiped", [](std::string b) { return std::string(100, '\0') + b.substr(100); }},
        {"table page smashed",
         [](std::string b) { return b.substr(0, 4096) + std::string(b.size() - 4096, '\xA5'); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        test::TempDir dir;
        const auto file = dir / "save.db";
        RunSessions(file, 2);  // the file holds generation 2, its backup generation 1
        const std::string damaged = d.apply(test::ReadAll(file));
        test::WriteAll(file, damaged);

        LogCapture log;
        auto s = Store::OpenFile(file);
        EXPECT_TRUE(s->Recovered());
        EXPECT_NE(s->RecoveryMessage().find("restored the backup"), std::string::npos)
            << s->RecoveryMessage();
        EXPECT_EQ(s->GetInt("generation"), 1);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count("set aside"), 1);

        const auto asides = AsideFiles(dir.path());
        ASSERT_EQ(asides.size(), 1u);
        EXPECT_TRUE(
            std::regex_match(asides[0].filename().string(), std::regex(R"(save\.db\.corrupt-\d{8}-\d{6})")))
            << asides[0];
        EXPECT_EQ(test::ReadAll(asides[0]), damaged);  // set aside untouched, never deleted

        // The restored file is a working save again.
        s->SetInt("generation", 3);
        s.reset();
        auto again = Store::OpenFile(file);
        EXPECT_FALSE(again->Recovered());
        EXPECT_EQ(again->GetInt("generation"), 3);
    }
}

TEST(StoreRecovery, KeysOutOfOrderAreDamage) {
    // The file looks sound page by page, but a key renamed in place breaks the order lookups rely on.
    test::TempDir dir;
    const auto file = dir / "save.db";
    for (int g = 1; g <= 2; ++g) {
        auto s = Store::OpenFile(file);
        s->SetInt("key-a", g);
        s->SetInt("key-b", g);
    }
    std::string bytes = test::ReadAll(file);
    const std::size_t at = bytes.find("key-b");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 4] = '0';  // "key-0" now sorts first but is stored second
    test::WriteAll(file, bytes);

    LogCapture log;
    auto s = Store::OpenFile(file);
    EXPECT_TRUE(s->Recovered());
    EXPECT_EQ(s->GetInt("key-b"), 1) << "the backup of the first session is restored";
    EXPECT_FALSE(s->HasKey("key-0"));
}

TEST(StoreRecovery, ABackupThatIsItselfDamagedIsSkipped) {
    test::TempDir dir;
    const auto file = dir / "save.db";
    RunSessions(file, 3);  // bak1 holds generation 2, bak2 generation 1
    const std::string badBackup = Garbage(5000);
    test::WriteAll(Backup(file, 1), badBackup);
    test::WriteAll(file, Garbage(5000));

    auto s = Store::OpenFile(file);
    EXPECT_TRUE(s->Recovered());
    EXPECT_EQ(s->GetInt("generation"), 1);
    EXPECT_EQ(test::ReadAll(Backup(file, 1)), badBackup);  // left as it was
}

TEST(StoreRecovery, NoGoodBackupStartsANewSave) {
    test::TempDir dir;
    const auto file = dir / "save.db";
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        test::WriteAll(file, Garbage(3000 + round));
        test::WriteAll(Backup(file, 1), Garbage(2000));  // a bad backup is no way out either
        LogCapture log;
        auto s = Store::OpenFile(file, StoreOptions{.backups = 1});
        EXPECT_TRUE(s->Recovered());
        EXPECT_NE(s->RecoveryMessage().find("started a new save"), std::string::npos) << s->RecoveryMessage();
        EXPECT_EQ(s->Size(), 0u);
        EXPECT_EQ(log.Count("set aside"), 1);
        // Every damaged file gets its own aside name, even within the same second.
        EXPECT_EQ(AsideFiles(dir.path()).size(), static_cast<std::size_t>(round));

        s->SetInt("fresh", round);
        s.reset();
        auto again = Store::OpenFile(file, StoreOptions{.backups = 1});
        EXPECT_FALSE(again->Recovered());
        EXPECT_EQ(again->GetInt("fresh"), round);
    }
}

TEST(StoreRecovery, BackupsRotateNewestFirstUpToTheConfiguredNumber) {
    test::TempDir dir;
    const auto file = dir / "save.db";
    for (int session = 1; session <= 5; ++session) {
        auto s = Store::OpenFile(file, StoreOptions{.backups = 3});
        if (session == 1) {
            EXPECT_FALSE(fs::exists(Backup(file, 1)));  // a new save has nothing to back up
        }
        s->SetInt("session", session);
    }
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        auto snap = Store::Snapshot(Backup(file, i));
        ASSERT_TRUE(snap);
        EXPECT_EQ(snap->GetInt("session"), 5 - i);
    }
    EXPECT_FALSE(fs::exists(Backup(file, 4)));
}

// ---------------------------------------------------------------------------------------------------------------
// A child process writes in a loop (batched through Tick, with a Save every so often) and reports through a
// pipe how far each Save got; the parent kills it at a random moment. Every reported Save must be in the
// file, and the file must hold a whole number of batches: keys 0..next-1 and "next" always change together.

std::string IntKey(int i) { return "int." + std::to_string(i); }
std::string TextKey(int i) { return "text." + std::to_string(i); }

[[noreturn]] void RunWriter(const fs::path& file, int reportFd) {
    Log::SetEnabled(false);
    auto s = Store::OpenFile(file, StoreOptions{.batchSeconds = 0.02});
    int next = s->GetInt("next");
    const std::string padding(300, 'p');
    for (int iteration = 0; iteration < 2'000'000; ++iteration) {
        s->SetInt(IntKey(next), next);
        s->SetString(TextKey(next), padding + std::to_string(next));
        ++next;
        s->SetInt("next", next);
        s->Tick(iteration * 0.002);
        if (iteration % 37 == 36) {  // not in step with the Tick flushes
            s->Save();
            if (::write(reportFd, &next, sizeof next) != static_cast<ssize_t>(sizeof next)) break;
            ::usleep(300);  // a quiet spell right after a Save, where many kills land
        }
    }
    ::_exit(0);
}

/// The highest count the child reported, reading until the pipe is closed.
int ReadReports(int fd, int known) {
    int value = 0;
    while (::read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value))
        known = std::max(known, value);
    return known;
}

TEST(StoreCrash, AKillAtAnyMomentLosesAtMostTheLastBatch) {
    test::TempDir dir;
    const auto file = dir / "save.db";
    std::mt19937 rng(20240611);
    int killedMidWrite = 0;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            RunWriter(file, fds[1]);
        }
        ::close(fds[1]);
        int reported = 0;
        // Even rounds kill only after the first Save, odd ones also catch start-up (recovery, backups).
        if (round % 2 == 0) {
            int first = 0;
            ASSERT_EQ(::read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
            reported = first;
        }
        ::usleep(std::uniform_int_distribution<unsigned>(0, 30'000)(rng));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        if (WIFSIGNALED(status)) ++killedMidWrite;
        reported = ReadReports(fds[0], reported);  // reports written before the kill are still in the pipe
        ::close(fds[0]);

        auto s = Store::OpenFile(file);
        ASSERT_FALSE(s->Recovered()) << s->RecoveryMessage();
        const int next = s->GetInt("next");
        EXPECT_GE(next, reported) << "a reported Save was lost";
        int missing = 0;
        for (int i = 0; i < next; ++i)
            if (s->GetInt(IntKey(i), -1) != i ||
                s->GetString(TextKey(i)) != std::string(300, 'p') + std::to_string(i))
                ++missing;
        EXPECT_EQ(missing, 0) << "the file holds part of a batch";
        EXPECT_FALSE(s->HasKey(IntKey(next)));
        EXPECT_EQ(s->Size(), next == 0 ? 0u : static_cast<std::size_t>(2 * next + 1));
    }
    EXPECT_EQ(killedMidWrite, 10);
}

// ---------------------------------------------------------------------------------------------------------------
// What players and their devices do to a save. Each case starts from three sessions (the file holds
// generation 3, .bak1 generation 2, .bak2 generation 1), does its harm, and opens the save once more.

fs::path WithName(const fs::path& file, const std::string& suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

/// Replaces every `from` in the first page of a save by `to` (same length).
void PatchFirstPage(const fs::path& file, const std::string& from, const std::string& to) {
    std::string bytes = test::ReadAll(file);
    for (std::size_t at = bytes.find(from); at != std::string::npos && at < 4096;
         at = bytes.find(from, at + 1))
        bytes.replace(at, to.size(), to);
    test::WriteAll(file, bytes);
}

/// Runs a session in a child that ends without closing the store, so its -wal and -shm stay behind.
void LeaveALogBehind(const fs::path& file) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Log::SetEnabled(false);
        auto s = Store::OpenFile(file, StoreOptions{.backups = 0});
        s->SetInt("generation", 4);
        s->Save();
        ::_exit(0);  // no destructor: the log is not folded into the file
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
}

struct Harm {
    std::unique_ptr<Store> holder;        // a store kept open while the case opens the save again
    std::function<void()> heal;           // undoes the harm before the save is opened once more
    int healedGeneration = -1;            // what the healed save holds (-1: as the case's generation)
    bool deviceFault = false;             // read-only because the device failed, not the permissions
    std::vector<std::string> asideBytes;  // what each file set aside must hold, byte for byte
    std::string asideWal;                 // what the -wal set aside must hold (empty: none)
    // Made right while the session plays (empty: not), after which the session's changes reach the save
    // (writtenOnceMended), or the save is left as it stands and one log line says why (mendLog).
    std::function<void()> mendInPlay;
    bool writtenOnceMended = false;
    const char* mendLog = "";
};

struct RecoveryCase {
    const char* name;
    std::function<void(const fs::path& file, Harm& harm)> harm;
    StoreOpenState state;
    int generation;  // what the session reads
    int backup1;     // what .bak1 holds afterwards
    StoreOptions options = {};
};

/// The damaged file's own bytes (and its log's) are what must be set aside.
void Damage(const fs::path& file, Harm& harm, const std::string& bytes) {
    test::WriteAll(file, bytes);
    harm.asideBytes.push_back(bytes);
}

/// The save's log replaced by something SQLite cannot open: the device's or the folder's fault, not the
/// file's. Made right after the session, or while it plays: either way the session could not read the save
/// and never writes over it.
void LogThatCannotBeOpened(const fs::path& file, Harm& harm, bool asLink, bool mendInPlay) {
    LeaveALogBehind(file);
    const fs::path wal = WithName(file, "-wal");
    const std::string log = test::ReadAll(wal);
    fs::remove(wal);
    if (asLink)
        fs::create_symlink(file.parent_path() / "gone" / "elsewhere", wal);
    else
        fs::create_directory(wal);
    (mendInPlay ? harm.mendInPlay : harm.heal) = [wal, log] {
        fs::remove(wal);
        test::WriteAll(wal, log);
    };
    harm.mendLog = "is read at the next start";
    harm.healedGeneration = 4;  // the log's own write comes back with it
    harm.deviceFault = true;
}

/// SQLite's index beside the save replaced by a folder: the save is read as it stands but cannot be written
/// until the folder goes. With `changedMeanwhile`, something else puts another save in its place meanwhile.
void IndexThatCannotBeMade(const fs::path& file, Harm& harm, bool changedMeanwhile) {
    const fs::path shm = WithName(file, "-shm");
    fs::remove(shm);
    fs::create_directory(shm);
    harm.mendInPlay = [file, shm, changedMeanwhile] {
        fs::remove(shm);
        if (changedMeanwhile) test::WriteAll(file, test::ReadAll(Backup(file, 2)));
    };
    harm.writtenOnceMended = !changedMeanwhile;
    harm.mendLog = "was changed since this session read it";
    harm.healedGeneration = changedMeanwhile ? 1 : 10;
    harm.deviceFault = true;
}

const RecoveryCase kRecoveryCases[] = {
    // A log that cannot be opened says nothing about the save: it is neither set aside nor replaced by an
    // older backup, and the game plays without it this session.
    {"ALogThatIsAFolderIsNoDamage",
     [](const fs::path& f, Harm& h) { LogThatCannotBeOpened(f, h, false, false); }, StoreOpenState::ReadOnly,
     0, 2},
    {"ALogThatIsADanglingLinkIsNoDamage",
     [](const fs::path& f, Harm& h) { LogThatCannotBeOpened(f, h, true, true); }, StoreOpenState::ReadOnly, 0,
     2},
    // A save read as it stands while the device keeps it from being written takes the session's changes
    // once the device is right again, unless something else changed it meanwhile.
    {"AnIndexThatCannotBeMadeIsWrittenOnceItCan",
     [](const fs::path& f, Harm& h) { IndexThatCannotBeMade(f, h, false); }, StoreOpenState::ReadOnly, 3, 2},
    {"ASaveChangedWhileItCouldNotBeWrittenIsKept",
     [](const fs::path& f, Harm& h) { IndexThatCannotBeMade(f, h, true); }, StoreOpenState::ReadOnly, 3, 2},
    // A backup that links out of the save folder is not read.
    {"ALinkedBackupIsNotRestored",
     [](const fs::path& f, Harm& h) {
         const fs::path outside = f.parent_path() / "outside.db";
         fs::rename(Backup(f, 1), outside);
         fs::create_symlink(outside, Backup(f, 1));
         Damage(f, h, Garbage(4100));
     },
     StoreOpenState::RestoredFromBackup, 1, -1},
    {"EmptySaveBesideGoodBackups", [](const fs::path& f, Harm& h) { Damage(f, h, ""); },
     StoreOpenState::RestoredFromBackup, 2, 2},
    {"DamagedSaveAndAnEmptyNewestBackup",
     [](const fs::path& f, Harm& h) {
         Damage(f, h, Garbage(5000));
         test::WriteAll(Backup(f, 1), "");
     },
     StoreOpenState::RestoredFromBackup, 1, -1},
    {"AnotherProgramsDatabaseIsNotASave",
     [](const fs::path& f, Harm& h) {
         PatchFirstPage(f, "kv", "kx");
         std::string bytes = test::ReadAll(f);
         bytes.replace(60, 4, std::string(4, '\0'));  // and no schema version
         Damage(f, h, bytes);
     },
     StoreOpenState::RestoredFromBackup, 2, 2},
    {"ANewerSchemaIsNotThisGamesSave",
     [](const fs::path& f, Harm& h) {
         std::string bytes = test::ReadAll(f);
         bytes[63] = '\x07';
         Damage(f, h, bytes);
     },
     StoreOpenState::RestoredFromBackup, 2, 2},
    {"DamagedSaveWithItsLogIsSetAsideAsItWas",
     [](const fs::path& f, Harm& h) {
         {
             auto s = Store::OpenFile(f, StoreOptions{.backups = 0});
             for (int i = 0; i < 400; ++i)
                 s->SetString("pad." + std::to_string(1000 + i), std::string(200, 'q'));
         }
         LeaveALogBehind(f);
         std::string bytes = test::ReadAll(f);
         ASSERT_GT(bytes.size(), 12u * 4096);
         bytes.replace(bytes.size() - 8 * 4096, 8 * 4096, std::string(8 * 4096, '\x5A'));
         Damage(f, h, bytes);
         h.asideWal = test::ReadAll(WithName(f, "-wal"));
         ASSERT_FALSE(h.asideWal.empty());
     },
     StoreOpenState::RestoredFromBackup, 2, 2},
    {"KilledWhileABackupWasPutIntoPlace",
     [](const fs::path& f, Harm&) {
         fs::remove(f);
         test::WriteAll(WithName(f, ".restore-tmp"), test::ReadAll(Backup(f, 1)).substr(0, 1000));
     },
     StoreOpenState::RestoredFromBackup, 2, 2},
    {"ReadOnlySaveIsPlayedNotRepaired", [](const fs::path&, Harm&) {}, StoreOpenState::ReadOnly, 3, 2,
     StoreOptions{.readOnly = true}},
    {"ReadOnlyFolderAndFiles",
     [](const fs::path& f, Harm&) {
         for (const auto& e : fs::directory_iterator(f.parent_path())) ::chmod(e.path().c_str(), 0444);
         ::chmod(f.parent_path().c_str(), 0555);
     },
     StoreOpenState::ReadOnly, 3, 2},
    {"SecondCopyOfTheGame", [](const fs::path& f, Harm& h) { h.holder = Store::OpenFile(f); },
     StoreOpenState::SecondCopyInMemory, 3, 3},
    {"TwoDamagedSavesSetAsideInOneSecond",
     [](const fs::path& f, Harm& h) {
         Damage(f, h, Garbage(4100));
         Log::SetEnabled(false);
         Store::OpenFile(f).reset();
         Log::SetEnabled(true);
         Damage(f, h, Garbage(4200));
     },
     StoreOpenState::RestoredFromBackup, 2, 2},
};

void PrintTo(const RecoveryCase& c, std::ostream* os) { *os << c.name; }

/// Files compared by size and hash, so a failure names no megabytes.
std::string Digest(const std::string& bytes) {
    return std::to_string(bytes.size()) + " bytes #" + std::to_string(std::hash<std::string>{}(bytes));
}

class StoreRecoveryCase : public ::testing::TestWithParam<RecoveryCase> {};

TEST_P(StoreRecoveryCase, TheSaveSurvives) {
    const RecoveryCase& c = GetParam();
    test::TempDir dir;
    const auto file = dir / "brasshall.db";
    RunSessions(file, 3);
    Harm harm;
    c.harm(file, harm);
    if (::testing::Test::HasFatalFailure()) return;
    const bool unwritable = c.state == StoreOpenState::ReadOnly && !c.options.readOnly && !harm.deviceFault;
    if (unwritable) {
        const int fd = ::open(file.c_str(), O_WRONLY);
        const bool stillWritable = fd >= 0;
        if (fd >= 0) ::close(fd);
        if (stillWritable) {
            ::chmod(dir.path().c_str(), 0755);
            GTEST_SKIP() << "this user writes through file permissions (the read-only option covers it)";
        }
    }
    const std::string before = test::ReadAll(file);

    auto s = Store::OpenFile(file, c.options);
    EXPECT_EQ(StoreOpenStateName(s->OpenState()), std::string(StoreOpenStateName(c.state)));
    EXPECT_EQ(s->GetInt("generation"), c.generation);
    const bool replaced = c.state == StoreOpenState::RestoredFromBackup;
    EXPECT_EQ(s->Recovered(), replaced);
    EXPECT_EQ(s->RecoveryMessage().empty(), c.state == StoreOpenState::Opened) << s->RecoveryMessage();

    // What was set aside is what was there, byte for byte, each under its own name.
    std::vector<std::string> asides;
    for (const fs::path& p : AsideFiles(dir.path())) asides.push_back(Digest(test::ReadAll(p)));
    std::vector<std::string> expected;
    for (const std::string& bytes : harm.asideBytes) expected.push_back(Digest(bytes));
    std::sort(asides.begin(), asides.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(asides, expected);
    if (!harm.asideWal.empty() && !AsideFiles(dir.path()).empty()) {
        EXPECT_EQ(Digest(test::ReadAll(WithName(AsideFiles(dir.path()).back(), "-wal"))),
                  Digest(harm.asideWal));
    }
    for (const char* work : {".restore-tmp", ".bak-tmp", ".new-tmp"})
        EXPECT_FALSE(fs::exists(WithName(file, work))) << work;
    if (c.backup1 >= 0) {
        auto b1 = Store::Snapshot(Backup(file, 1));
        ASSERT_TRUE(b1) << "a damaged file went into the backups";
        EXPECT_EQ(b1->GetInt("generation"), c.backup1);
    }

    // A save that cannot be kept keeps nothing, and says so; any other is a working save again.
    const bool kept = c.state != StoreOpenState::ReadOnly && c.state != StoreOpenState::SecondCopyInMemory;
    EXPECT_EQ(s->Persistent(), kept);
    // A device at fault is tried again every batch window, with the player told meanwhile.
    EXPECT_EQ(s->WritesFailing(), harm.deviceFault);
    std::string standing = before;  // what a save that is not written must still hold
    if (harm.mendInPlay) {
        LogCapture log;
        s->SetInt("generation", 10);
        s->Tick(0.0);
        s->Tick(1.0);
        EXPECT_TRUE(s->WritesFailing());
        EXPECT_EQ(Digest(test::ReadAll(file)), Digest(before)) << "written before it could be opened";
        harm.mendInPlay();
        standing = test::ReadAll(file);
        s->Tick(2.0);
        s->Tick(3.0);
        EXPECT_EQ(s->Persistent(), harm.writtenOnceMended);
        EXPECT_EQ(s->WritesFailing(), !harm.writtenOnceMended) << "the notice stays while it is not written";
        auto now = Store::Snapshot(file);
        ASSERT_TRUE(now);
        EXPECT_EQ(now->GetInt("generation"), harm.writtenOnceMended ? 10 : harm.healedGeneration);
        if (!harm.writtenOnceMended) {
            EXPECT_EQ(log.Count(harm.mendLog), 1) << harm.mendLog;
        }
    }
    s->SetInt("generation", 10);
    s.reset();
    const bool written = kept || harm.writtenOnceMended;
    if (!written) {
        EXPECT_EQ(Digest(test::ReadAll(file)), Digest(standing)) << "a save that is not kept was written";
    }
    if (unwritable) ::chmod(dir.path().c_str(), 0755);
    harm.holder.reset();
    if (harm.heal) harm.heal();
    auto again = Store::OpenFile(file);
    EXPECT_EQ(StoreOpenStateName(again->OpenState()),
              std::string(StoreOpenStateName(StoreOpenState::Opened)));
    EXPECT_EQ(again->GetInt("generation"),
              written ? 10 : (harm.healedGeneration >= 0 ? harm.healedGeneration : c.generation));
}

INSTANTIATE_TEST_SUITE_P(Harms, StoreRecoveryCase, ::testing::ValuesIn(kRecoveryCases),
                         [](const ::testing::TestParamInfo<RecoveryCase>& row) { return row.param.name; });

// Two copies started at once on a damaged save: one repairs it, and the damaged file is never lost.
TEST(StoreRecovery, TwoCopiesStartingAtOnceOnADamagedSaveLoseNothing) {
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        test::TempDir dir;
        const auto file = dir / "brasshall.db";
        RunSessions(file, 2);
        const std::string damaged = Garbage(6000 + round);
        test::WriteAll(file, damaged);
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        pid_t pids[2];
        for (pid_t& pid : pids) {
            pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                Log::SetEnabled(false);
                ::close(go[1]);
                char c = 0;
                (void)!::read(go[0], &c, 1);
                Store::OpenFile(file).reset();
                ::_exit(0);
            }
        }
        ::close(go[0]);
        ::close(go[1]);  // both start now
        for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
        int found = 0;
        for (const fs::path& p : AsideFiles(dir.path())) found += test::ReadAll(p) == damaged;
        EXPECT_EQ(found, 1) << "the damaged file was lost or set aside twice";
        auto s = Store::OpenFile(file);
        EXPECT_EQ(s->GetInt("generation"), 1);
    }
}

// A small file system of its own, so a test can fill the disk without touching the machine's.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& where) : path_(where / "disk") {
        fs::create_directory(path_);
        if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=1m") != 0)
            why_ = std::string("cannot mount a small file system here: ") + std::strerror(errno);
        else
            mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

    /// Fills the disk until a write fails, then gives back `leave` bytes.
    void Fill(std::size_t leave) {
        const fs::path filler = path_ / "filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        struct stat st {};
        ::fstat(fd, &st);
        const off_t keep =
            st.st_size > static_cast<off_t>(leave) ? st.st_size - static_cast<off_t>(leave) : 0;
        ASSERT_EQ(::ftruncate(fd, keep), 0);
        ::close(fd);
    }
    void Free() { fs::remove(path_ / "filler"); }

private:
    fs::path path_;
    std::string why_;
    bool mounted_ = false;
};

// A full disk is the device's trouble, never the save's: at start-up the save is neither set aside nor
// replaced by a backup, and what is written while the disk is full reaches the file once there is room.
TEST(StoreFullDisk, AFullDiskCostsNothingOnceThereIsRoomAgain) {
    test::TempDir dir;
    SmallDisk disk(dir.path());
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const fs::path file = disk / "brasshall.db";
    RunSessions(file, 3);

    for (std::size_t leave : {std::size_t{0}, std::size_t{8192}, std::size_t{24576}}) {
        SCOPED_TRACE("bytes left: " + std::to_string(leave));
        disk.Fill(leave);
        if (::testing::Test::HasFatalFailure()) return;
        {
            Log::SetEnabled(false);
            auto s = Store::OpenFile(file);
            Log::SetEnabled(true);
            EXPECT_FALSE(s->Recovered()) << StoreOpenStateName(s->OpenState());
            EXPECT_NE(s->OpenState(), StoreOpenState::Unavailable);
            EXPECT_TRUE(AsideFiles(disk / "").empty()) << "a sound save was set aside on a full disk";
            // Read as it stands and played on, the session's changes wait for room and reach the save once
            // it is there.
            EXPECT_EQ(s->GetInt("generation"), 3);
            EXPECT_EQ(s->WritesFailing(), s->OpenState() != StoreOpenState::Opened);
            s->SetInt("started on a full disk", static_cast<int>(leave) + 1);
            Log::SetEnabled(false);
            s->Save();
            Log::SetEnabled(true);
            disk.Free();
            s->Save();
            EXPECT_FALSE(s->WritesFailing());
        }
        auto s = Store::OpenFile(file);
        EXPECT_EQ(StoreOpenStateName(s->OpenState()),
                  std::string(StoreOpenStateName(StoreOpenState::Opened)));
        EXPECT_EQ(s->GetInt("generation"), 3);
        EXPECT_EQ(s->GetInt("started on a full disk"), static_cast<int>(leave) + 1);
    }

    // The disk fills during play: the writes wait in memory, retried, and all reach the file.
    {
        auto s = Store::OpenFile(file);
        disk.Fill(0);
        if (::testing::Test::HasFatalFailure()) return;
        Log::SetEnabled(false);
        for (int i = 0; i < 200; ++i) s->SetString("played." + std::to_string(i), std::string(100, 'p'));
        s->SetInt("generation", 4);
        s->Save();
        Log::SetEnabled(true);
        EXPECT_TRUE(s->WritesFailing());
        disk.Free();
        s->Save();
        EXPECT_FALSE(s->WritesFailing());
    }
    auto s = Store::OpenFile(file);
    EXPECT_EQ(s->GetInt("generation"), 4);
    EXPECT_EQ(s->GetString("played.199"), std::string(100, 'p'));

    // A long session on a small disk: SQLite's log outgrows the room the save itself needs, and is emptied
    // into the file rather than let the writes fail.
    for (int batch = 0; batch < 600; ++batch) {
        s->SetInt("batch", batch);
        s->SetString("note", std::string(static_cast<std::size_t>(1000 + batch % 7), 'n'));
        s->Save();
        ASSERT_FALSE(s->WritesFailing()) << "batch " << batch;
    }
}

}  // namespace
}  // namespace bh
