// The headless runner as a separate process: the same seed gives the same save, and a run killed mid-play
// resumes from what it had stored.
#include <gtest/gtest.h>

#include <cmath>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/core/Formats.h"
#include "platform/storage/Store.h"

namespace {

namespace fs = std::filesystem;

// Gives an empty string when the variable is unset; the fixture's `SetUp` tests for that and
// skips.
std::string SimPath() {
    const char* p = std::getenv("BRASSHALL_SIM");
    return p ? p : "";
}

// The process id in the name keeps test processes running side by side apart, and `remove_all`
// clears what an earlier process with the same id left, so a test starts from an empty folder.
fs::path NewDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("brasshall-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct SimResult {
    // Stays -1 when `popen` fails or the process it started did not exit normally, so it can't
    // pass for a real exit code.
    int exitCode = -1;
    std::vector<std::string> lines;
};

/// With `withErrors` the lines of standard error are read too.
SimResult RunSim(const std::string& args, bool withErrors = false) {
    SimResult r;
    const std::string cmd = SimPath() + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* out = ::popen(cmd.c_str(), "r");
    if (!out) return r;
    // A line longer than the buffer (a JSON day line) comes in pieces: it ends at its newline.
    std::array<char, 512> buf{};
    std::string line;
    while (std::fgets(buf.data(), buf.size(), out)) {
        line += buf.data();
        if (line.back() != '\n') continue;
        line.pop_back();
        r.lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) r.lines.push_back(line);
    const int status = ::pclose(out);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

/// The run's lines without the ledger's `broken:` lines, which come between the day lines.
SimResult WithoutBrokenLines(SimResult r) {
    r.lines.erase(std::remove_if(r.lines.begin(), r.lines.end(),
                                 [](const std::string& l) { return l.rfind("broken: ", 0) == 0; }),
                  r.lines.end());
    return r;
}

class SimRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SimPath().empty()) GTEST_SKIP() << "BRASSHALL_SIM is not set (run through ctest)";
    }
};

TEST_F(SimRunTest, SameSeedSameChecksumAndOneLinePerDay) {
    const fs::path a = NewDir("sim-a"), b = NewDir("sim-b");
    const SimResult first = RunSim("--days 3 --seed 1 --fresh --save-dir " + a.string());
    const SimResult second = RunSim("--days 3 --seed 1 --fresh --save-dir " + b.string());
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(second.exitCode, 0);
    ASSERT_EQ(first.lines.size(), 6u) << "a start line, three day lines, the promises, the checksum";
    for (int d = 1; d <= 3; ++d)
        EXPECT_EQ(first.lines[static_cast<std::size_t>(d)].rfind("day " + std::to_string(d) + " ", 0), 0u);
    EXPECT_EQ(first.lines.back().rfind("checksum ", 0), 0u);
    EXPECT_EQ(first.lines.back().size(), std::string("checksum ").size() + 16);
    EXPECT_EQ(first.lines, second.lines);
    // A new save gets the tutorial, and the scripted player finishes it on the first day.
    EXPECT_NE(first.lines[0].find("  tutorial runs"), std::string::npos) << first.lines[0];
    for (int d = 1; d <= 3; ++d) {
        const std::string& line = first.lines[static_cast<std::size_t>(d)];
        EXPECT_NE(line.find("  tutorial 23  "), std::string::npos) << line;
    }
    auto saved = bh::Store::Snapshot(a / "brasshall.db");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetInt("MartTutorial", 0), 1) << "the finished tutorial is stored";
    EXPECT_FALSE(saved->HasKey("TutorialRunning"));
    fs::remove_all(a);
    fs::remove_all(b);
}

// --json prints each day as one object with the text line's figures and the cash flow by kind; the run itself
// is the same (its checksum), and each day's income less its spending is exactly its change of cash at
// closing.
TEST_F(SimRunTest, JsonDayLinesCarryTheTextLinesFiguresAndACashFlowThatAddsUp) {
    const fs::path a = NewDir("sim-json-a"), b = NewDir("sim-json-b");
    const SimResult text = WithoutBrokenLines(RunSim("--days 4 --seed 2 --fresh --save-dir " + a.string()));
    const SimResult json =
        WithoutBrokenLines(RunSim("--days 4 --seed 2 --fresh --json --save-dir " + b.string()));
    ASSERT_EQ(json.exitCode, text.exitCode);
    ASSERT_EQ(json.lines.size(), text.lines.size());
    ASSERT_EQ(json.lines.size(), 7u);
    EXPECT_EQ(json.lines.front(), text.lines.front()) << "the start line stays text";
    EXPECT_EQ(json.lines.back(), text.lines.back()) << "the same checksum";
    double cashBefore = 0.0;  // a new save starts without cash
    bool purchased = false;
    for (std::size_t i = 1; i <= 4; ++i) {
        const nlohmann::json day = nlohmann::json::parse(json.lines[i]);
        const std::string& line = text.lines[i];
        EXPECT_EQ(day.at("day").get<int>(), static_cast<int>(i));
        for (const char* field : {"cash", "earned", "spent", "profit"})
            EXPECT_NE(
                line.find(std::string(field) + " " + brass::FormatMoney(day.at(field).get<float>()) + " "),
                std::string::npos)
                << field << " in " << line;
        for (const char* field : {"arrived", "served", "bought", "broken", "xp", "level", "licences"})
            EXPECT_NE(
                line.find(std::string("  ") + field + " " + std::to_string(day.at(field).get<int>()) + "  "),
                std::string::npos)
                << field << " in " << line;
        double net = 0.0;
        for (const auto& [kind, amount] : day.at("income").items()) {
            EXPECT_GT(amount.get<double>(), 0.0) << kind;
            net += amount.get<double>();
        }
        for (const auto& [kind, amount] : day.at("spending").items()) {
            EXPECT_GT(amount.get<double>(), 0.0) << kind;
            net -= amount.get<double>();
        }
        const double cash = day.at("cash").get<double>();
        EXPECT_NEAR(net, cash - cashBefore, 0.05) << json.lines[i];
        cashBefore = cash;
        if (day.at("income").contains("Unnamed") || day.at("spending").contains("Unnamed"))
            ADD_FAILURE() << "a change of cash that names no kind: " << json.lines[i];
        for (const auto& p : day.at("purchases")) {
            purchased = true;
            EXPECT_FALSE(p.at("what").get<std::string>().empty()) << p.dump();
            EXPECT_GT(day.at("spending").value(p.at("kind").get<std::string>(), 0.0), 0.0) << p.dump();
        }
    }
    EXPECT_TRUE(purchased) << "the scripted player buys a station in its first days";
    fs::remove_all(a);
    fs::remove_all(b);
}

TEST_F(SimRunTest, ARunEndsTheDaysItPlaysSoTheNextRunStartsTheNextMorning) {
    const fs::path dir = NewDir("sim-next");
    const SimResult first = RunSim("--days 2 --seed 1 --fresh --save-dir " + dir.string());
    ASSERT_EQ(first.exitCode, 0);
    auto saved = bh::Store::Snapshot(dir / "brasshall.db");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetInt("Day", 1), 3) << "the last day played is over";
    EXPECT_NEAR(saved->GetFloat("Time", -1.f), 8.5f, 0.01f) << "the save is the next morning's";
    EXPECT_FLOAT_EQ(saved->GetFloat("EarningPerDay", -1.f), 0.f) << "the new day's totals start at nothing";

    const SimResult second = RunSim("--days 2 --seed 1 --save-dir " + dir.string());
    ASSERT_EQ(second.exitCode, 0);
    ASSERT_EQ(second.lines.size(), 5u);
    EXPECT_EQ(second.lines[0].rfind("start day 3  time 08:30 AM", 0), 0u) << second.lines[0];
    for (int d = 0; d < 2; ++d) {
        const std::string& line = second.lines[static_cast<std::size_t>(d) + 1];
        EXPECT_EQ(line.rfind("day " + std::to_string(3 + d) + " ", 0), 0u) << line;
        EXPECT_EQ(line.find("arrived 0 "), std::string::npos) << "an empty day: " << line;
        EXPECT_EQ(line.find("served 0 "), std::string::npos) << line;
    }
    fs::remove_all(dir);
}

// With the day ending by itself the calendar moves on only through the skip-night offer: the scripted player
// takes it late in the evening, so each night counts a new day and makes the bill of the day before.
TEST_F(SimRunTest, DaysThatEndByThemselvesMoveOnThroughTheSkippedNight) {
    const fs::path dir = NewDir("sim-dayend0");
    const fs::path config = dir / "remote.json";
    FILE* f = std::fopen(config.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("{\"DayEnd\":\"0\"}\n", f);
    std::fclose(f);
    const SimResult run =
        WithoutBrokenLines(RunSim("--days 3 --seed 1 --fresh --date 2026-03-01 --save-dir " + dir.string() +
                                  " --remote-config " + config.string()));
    ASSERT_EQ(run.lines.size(), 6u) << "a start line, three day lines, the promises, the checksum";
    for (int d = 1; d <= 3; ++d) {
        const std::string& line = run.lines[static_cast<std::size_t>(d)];
        EXPECT_EQ(line.rfind("day " + std::to_string(d) + " ", 0), 0u) << line;
    }
    // The first night made the first day's bill: paid or still open on the second day.
    const std::string& second = run.lines[2];
    const std::size_t at = second.find("  bills ");
    ASSERT_NE(at, std::string::npos) << second;
    int paid = 0, unpaid = 0;
    ASSERT_EQ(std::sscanf(second.c_str() + at, "  bills %d/%d", &paid, &unpaid), 2) << second;
    EXPECT_GE(paid + unpaid, 1) << second;
    auto saved = bh::Store::Snapshot(dir / "brasshall.db");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetInt("Day", 1), 3) << "the third day is the one last played";
    // The calendar turns a page each in-game day, and the daily tasks are drawn anew on the third one.
    EXPECT_EQ(saved->GetString("lastDailyReset").rfind("2026-03-03", 0), 0u)
        << saved->GetString("lastDailyReset");
    fs::remove_all(dir);
}

TEST_F(SimRunTest, BadArgumentsFailWithAMessage) {
    EXPECT_EQ(RunSim("--days zero").exitCode, 2);
    EXPECT_EQ(RunSim("--bogus").exitCode, 2);
}

TEST_F(SimRunTest, HelpPrintsTheUsageAndPlaysNothing) {
    // --help stops the reading: what follows it is not looked at.
    const SimResult r = RunSim("--days 2 --help --bogus");
    EXPECT_EQ(r.exitCode, 0);
    // Standard error is dropped here, so the usage has to come on standard output.
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].rfind("usage: brasshall-sim", 0), 0u) << r.lines[0];
}

TEST_F(SimRunTest, ARunThatCannotKeepItsProgressOrReadItsSettingsFails) {
    const fs::path dir = NewDir("sim-fail");
    // An ordinary file serves two cases: it is not a folder itself, and no folder can be created
    // beneath it.
    const fs::path notAFolder = dir / "file";
    std::fclose(std::fopen(notAFolder.c_str(), "w"));
    // A save folder that cannot hold the save is a bad argument (2); a run that cannot go on fails (1).
    const struct {
        const char* name;
        std::string args;
        const char* message;
        int exitCode;
    } cases[] = {
        {"a save folder that cannot be created", "--save-dir " + (notAFolder / "save").string(),
         "cannot create the save folder", 2},
        {"a save folder that is a file", "--fresh --save-dir " + notAFolder.string(), "is not a folder", 2},
        {"an empty save folder name", "--fresh --save-dir ''", "--save-dir needs a folder name", 2},
        {"a remote configuration file that does not exist",
         "--save-dir " + dir.string() + " --remote-config " + (dir / "missing.json").string(),
         "does not exist", 1}};
    for (const auto& c : cases) {
        const SimResult r = RunSim(c.args, /*withErrors=*/true);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
        bool said = false, played = false;
        for (const std::string& line : r.lines) {
            // The prefix and the expected text must stand in the same line; two separate lines
            // that each hold one of them don't count.
            said |= line.rfind("brasshall-sim: ", 0) == 0 && line.find(c.message) != std::string::npos;
            played |= line.rfind("day ", 0) == 0;
        }
        EXPECT_TRUE(said) << c.name << ": no message says why";
        EXPECT_FALSE(played) << c.name << ": it played anyway";
    }
    fs::remove_all(dir);
}

bool HasLineStarting(const SimResult& r, const std::string& start) {
    return std::any_of(r.lines.begin(), r.lines.end(),
                       [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

std::string FileBytes(const fs::path& file) {
    std::string bytes;
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        std::array<char, 4096> buf{};
        for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), f)) > 0;) bytes.append(buf.data(), n);
        std::fclose(f);
    }
    return bytes;
}

// A run whose save cannot be written says so and fails (exit 4) at its end; the same run with room passes,
// and the save the full disk kept from being written is read again as it was.
TEST_F(SimRunTest, ARunOnAFullDiskPrintsTheStorageLineAndExitsFour) {
    const fs::path dir = NewDir("sim-full-disk");
    const fs::path disk = dir / "disk";
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=2m") != 0) {
        const std::string why = std::strerror(errno);
        fs::remove_all(dir);
        GTEST_SKIP() << "cannot mount a small file system here: " << why;
    }
    struct Unmount {
        fs::path at, dir;
        ~Unmount() {
            ::umount2(at.c_str(), MNT_DETACH);
            fs::remove_all(dir);
        }
    } unmount{disk, dir};
    const fs::path save = disk / "save";
    const std::string storageLine = std::string("storage: ") + "Storage full: progress is not being saved";

    const SimResult withRoom = RunSim("--days 1 --seed 1 --fresh --save-dir " + save.string());
    ASSERT_EQ(withRoom.exitCode, 0);
    EXPECT_FALSE(HasLineStarting(withRoom, "storage: "));

    // The disk fills, all but the page the runner's check of the folder writes and takes back.
    const fs::path filler = disk / "filler";
    {
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        struct stat st {};
        ::fstat(fd, &st);
        ASSERT_EQ(::ftruncate(fd, st.st_size > 4096 ? st.st_size - 4096 : 0), 0);
        ::close(fd);
    }
    const std::string kept = FileBytes(save / "brasshall.db");
    ASSERT_FALSE(kept.empty());
    const SimResult full = RunSim("--days 2 --seed 1 --save-dir " + save.string());
    ASSERT_FALSE(full.lines.empty());
    EXPECT_EQ(full.lines[0].rfind("start day 2 ", 0), 0u)
        << "the save is played as it stands: " << full.lines[0];
    EXPECT_TRUE(HasLineStarting(full, storageLine)) << "the run never said its progress was not saved";
    EXPECT_TRUE(HasLineStarting(full, "checksum ")) << "the run was played to its end";
    EXPECT_EQ(full.exitCode, 4);
    EXPECT_EQ(FileBytes(save / "brasshall.db"), kept) << "the save changed on a full disk";
    for (const auto& e : fs::directory_iterator(save))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos)
            << "a sound save was set aside: " << e.path();

    fs::remove(filler);
    const SimResult again = RunSim("--days 1 --seed 1 --save-dir " + save.string());
    EXPECT_EQ(again.exitCode, 0);
    ASSERT_FALSE(again.lines.empty());
    EXPECT_EQ(again.lines[0].rfind("start day 2 ", 0), 0u) << again.lines[0];
    EXPECT_FALSE(HasLineStarting(again, "storage: "));
}

/// The day and the clock a save file holds now (what a run has stored so far).
std::pair<int, float> StoredDayAndTime(const fs::path& file) {
    auto stored = bh::Store::Snapshot(file);
    return stored ? std::make_pair(stored->GetInt("Day", 1), stored->GetFloat("Time", -1.f))
                  : std::make_pair(0, -1.f);
}

bool FileHasLineStarting(const fs::path& file, const std::string& start) {
    FILE* f = std::fopen(file.c_str(), "r");
    if (!f) return false;
    std::array<char, 512> buf{};
    bool found = false;
    while (!found && std::fgets(buf.data(), buf.size(), f)) {
        const std::string line(buf.data());
        found = line.rfind(start, 0) == 0 && line.back() == '\n';
    }
    std::fclose(f);
    return found;
}

TEST_F(SimRunTest, KilledRunResumesCashAndTimeFromTheStore) {
    const fs::path dir = NewDir("sim-kill");
    const fs::path file = dir / "brasshall.db";
    const fs::path out = dir / "out.txt";
    {
        // A hall past its tutorial, so a kill on the first morning leaves nothing for the next start to begin
        // again.
        auto store = bh::Store::OpenFile(file);
        store->SetInt("MartTutorial", 1);
        store->SetFloat("GymCash", 123.5f);
        store->Save();
    }
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::pair<int, float> before = StoredDayAndTime(file);
        fs::remove(out);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const std::string sim = SimPath();
            const std::string saveDir = dir.string();
            std::freopen(out.c_str(), "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            ::execl(sim.c_str(), sim.c_str(), "--days", "100000", "--save-dir", saveDir.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The kill lands in the middle of play, however slow the machine: once the run has opened its save
        // (its start line is out) and has stored a day or a time of its own, never after a fixed time.
        bool started = false, stored = false, exited = false;
        int status = 0;
        while (!stored && !exited) {
            exited = ::waitpid(pid, &status, WNOHANG) == pid;
            if (!started) started = FileHasLineStarting(out, "start day ");
            if (started) stored = StoredDayAndTime(file) != before;
            if (!stored && !exited) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(exited) << "the run ended before it was killed (exit status " << status << ")";
        ::kill(pid, SIGKILL);
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";
    }
    // What the killed runs stored is intact and moved on from the first morning.
    auto after = bh::Store::Snapshot(file);
    ASSERT_NE(after, nullptr);
    const float cash = after->GetFloat("GymCash");
    const int day = after->GetInt("Day", 1);
    const float time = after->GetFloat("Time", -1.f);
    EXPECT_TRUE(std::isfinite(cash)) << cash;
    EXPECT_TRUE(day > 1 || time != 9.f) << "nothing was stored while the runs played";

    // The next run starts exactly from there.
    const SimResult resumed = RunSim("--days 1 --save-dir " + dir.string());
    // A broken promise (exit 3) is SimPromisesTest's to judge; here the day is played from where it stood.
    ASSERT_TRUE(resumed.exitCode == 0 || resumed.exitCode == 3) << resumed.exitCode;
    ASSERT_FALSE(resumed.lines.empty());
    const std::string want = "start day " + std::to_string(day) + "  time " + brass::FormatClock(time) +
                             "  cash " + brass::FormatMoney(cash) + "  tutorial no";
    EXPECT_EQ(resumed.lines[0], want) << "a kill must never damage the save or lose what it had stored";
    fs::remove_all(dir);
}

}  // namespace

TEST_F(SimRunTest, AFortnightOfPlayOpensTheExpansionThenTheStoreAndMoreLicences) {
    const fs::path dir = NewDir("sim-licences");
    const SimResult played = RunSim("--days 15 --seed 1 --fresh --save-dir " + dir.string());
    // A broken promise (exit 3) is SimPromisesTest's to judge; here the days are played to their end.
    ASSERT_TRUE(played.exitCode == 0 || played.exitCode == 3) << played.exitCode;
    const SimResult run = WithoutBrokenLines(played);
    ASSERT_EQ(run.lines.size(), 18u);
    auto saved = bh::Store::Snapshot(dir / "brasshall.db");
    ASSERT_NE(saved, nullptr);
    // Stored under the licences' own member names.
    EXPECT_EQ(saved->GetInt("ExpansionLicense", 0), 1);
    EXPECT_EQ(saved->GetInt("ShopLicense", 0), 1) << "the store licence comes once the expansion is owned";
    for (std::size_t d = 1; d <= 15; ++d)
        EXPECT_EQ(run.lines[d].find("served 0 "), std::string::npos)
            << "the player stopped serving: " << run.lines[d];
    const std::string& last = run.lines[15];
    const std::size_t at = last.find("licences ");
    ASSERT_NE(at, std::string::npos) << last;
    EXPECT_GE(std::stoi(last.substr(at + 9)), 3) << "further licences after the store: " << last;
    fs::remove_all(dir);
}

TEST_F(SimRunTest, TenDaysRentABillboardAndTheLanguageChangesNothingOfThePlay) {
    const fs::path en = NewDir("sim-billboard-en"), de = NewDir("sim-billboard-de");
    const SimResult run = RunSim("--days 10 --seed 1 --fresh --save-dir " + en.string());
    const SimResult german = RunSim("--days 10 --seed 1 --fresh --lang de --save-dir " + de.string());
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(german.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 13u);
    auto saved = bh::Store::Snapshot(en / "brasshall.db");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetInt("BillBoardStatus0", 0), 1);
    EXPECT_GE(saved->GetFloat("CustomerMultiplier", 0.f), 1.f);
    const std::string& last = run.lines[10];
    const std::size_t at = last.find("  billboards ");
    ASSERT_NE(at, std::string::npos) << "the day line ends with the billboards owned: " << last;
    EXPECT_GE(std::stoi(last.substr(at + 13)), 1) << last;
    EXPECT_EQ(run.lines, german.lines) << "the texts' language is no part of the game's state";
    EXPECT_EQ(RunSim("--lang xx --days 1 --fresh --save-dir " + en.string()).exitCode, 2);
    EXPECT_EQ(bh::Store::Snapshot(en / "brasshall.db")->GetInt("BillBoardStatus0", 0), 1)
        << "a bad language is found before the save is wiped";
    fs::remove_all(en);
    fs::remove_all(de);
}

TEST_F(SimRunTest, TheFrontEndLeadsIntoTheSameDaysAndKeepsPlayTimeAndTheInstallDate) {
    const fs::path hall = NewDir("sim-hall"), front = NewDir("sim-front");
    const SimResult direct = RunSim("--days 2 --seed 3 --fresh --save-dir " + hall.string());
    const SimResult through = RunSim("--days 2 --seed 3 --fresh --front-end --save-dir " + front.string());
    ASSERT_EQ(direct.exitCode, 0);
    ASSERT_EQ(through.exitCode, 0);
    ASSERT_EQ(through.lines.size(), direct.lines.size());
    // The splash screen and the menu pass before the doors open: the days played are the same.
    for (std::size_t i = 1; i + 1 < direct.lines.size(); ++i) EXPECT_EQ(through.lines[i], direct.lines[i]);
    for (const fs::path& dir : {hall, front}) {
        SCOPED_TRACE(dir.string());
        auto store = bh::Store::OpenFile(dir / "brasshall.db");
        EXPECT_GT(store->GetFloat("SessionTime", 0.f), 60.f);
        EXPECT_EQ(store->GetString("install_date", ""), "2026-01-01T00:00:00Z");
    }
    auto store = bh::Store::OpenFile(front / "brasshall.db");
    EXPECT_EQ(store->GetInt("FirstTimeOpen", 0), 1);
    EXPECT_TRUE(fs::exists(front / "reminders.json")) << "the menu scheduled the daily reminder";
    EXPECT_FALSE(fs::exists(hall / "reminders.json"));
    fs::remove_all(hall);
    fs::remove_all(front);
}

namespace {

// Thirty days from a new save over a few seeds: the scripted player buys every licence and sells every
// product they allow, and every promise of its ledger is kept (a purchase delivers, a flow ends). A failure
// names the broken promises and the command that shows them.
class SimPromisesTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (SimPath().empty()) GTEST_SKIP() << "BRASSHALL_SIM is not set (run through ctest)";
    }
};

TEST_P(SimPromisesTest, ThirtyDaysFromANewSaveKeepEveryPromise) {
    const int seed = GetParam();
    const fs::path dir = NewDir("sim-promises-" + std::to_string(seed));
    const std::string args = "--days 30 --seed " + std::to_string(seed) + " --fresh";
    const SimResult run = RunSim(args + " --save-dir " + dir.string());
    std::string broken, summary, day30;
    for (const std::string& line : run.lines) {
        if (line.rfind("broken: ", 0) == 0) broken += "\n  " + line;
        if (line.rfind("promises kept ", 0) == 0) summary = line;
        if (line.rfind("day 30 ", 0) == 0) day30 = line;
    }
    const std::string how = "brasshall-sim " + args;
    EXPECT_TRUE(broken.empty()) << how << " broke:" << broken;
    EXPECT_EQ(run.exitCode, 0) << how << " (3: a promise broke)";
    ASSERT_FALSE(summary.empty()) << how << " printed no promises line";
    EXPECT_NE(summary.find("  broken 0"), std::string::npos) << summary;
    ASSERT_FALSE(day30.empty()) << how << " did not play 30 days";
    EXPECT_NE(day30.find("  licences 9  "), std::string::npos) << "every licence by day 30: " << day30;
    ASSERT_GE(run.lines.size(), 2u);
    EXPECT_EQ(run.lines.back().rfind("checksum ", 0), 0u) << "the checksum stays the last line";
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SimPromisesTest, ::testing::Values(1, 2, 4, 6));

// Past thirty days the run goes on: each row is a seed whose run stopped for good by its last day on an
// earlier build, and what stopped it.
struct LongRun {
    int seed;
    int days;
    const char* what;
};
void PrintTo(const LongRun& r, std::ostream* os) { *os << "seed " << r.seed << ", " << r.days << " days"; }

class SimLongRunTest : public ::testing::TestWithParam<LongRun> {
protected:
    void SetUp() override {
        if (SimPath().empty()) GTEST_SKIP() << "BRASSHALL_SIM is not set (run through ctest)";
    }
};

TEST_P(SimLongRunTest, TheRunKeepsEveryPromiseToItsLastDay) {
    const LongRun& row = GetParam();
    const fs::path dir = NewDir("sim-long-" + std::to_string(row.seed));
    const std::string args = fmt::format("--days {} --seed {} --fresh", row.days, row.seed);
    const SimResult run = RunSim(args + " --save-dir " + dir.string());
    std::string broken, summary;
    for (const std::string& line : run.lines) {
        if (line.rfind("broken: ", 0) == 0) broken += "\n  " + line;
        if (line.rfind("promises kept ", 0) == 0) summary = line;
    }
    const std::string how = "brasshall-sim " + args;
    EXPECT_TRUE(broken.empty()) << how << " broke (once: " << row.what << "):" << broken;
    EXPECT_EQ(run.exitCode, 0) << how << " (3: a promise broke)";
    EXPECT_NE(summary.find("  broken 0"), std::string::npos) << how << ": " << summary;
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, SimLongRunTest,
    ::testing::Values(
        LongRun{1, 37,
                "back at the counter with the spray in hand after a chore someone else finished, the counter "
                "offered no button and the queue waited all day"},
        LongRun{
            5, 33,
            "customers and the workers pushed against each other in the narrow places between the stations "
            "for over two in-game hours"}),
    [](const auto& row) { return "Seed" + std::to_string(row.param.seed); });

}  // namespace
