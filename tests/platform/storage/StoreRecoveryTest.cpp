// Start-up recovery, backups, and what a kill at any moment may cost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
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

}  // namespace
}  // namespace bh
