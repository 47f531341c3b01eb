/*
 * Checks the random generator's ranges and repeatability, the log's capture and filters, and how
 * the save and cache folders are chosen. The random tests use fixed seeds, so they give the same
 * result on each run. The log and path tests change state shared by the whole process, namely the
 * log switch and level, the save folder override and environment variables, and put it back before
 * they end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <set>

#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/base/Paths.h"
#include "platform/base/Random.h"

namespace bh {
namespace {

TEST(RandomTest, WholeRangesExcludeTheTopAndFloatRangesReachBothEnds) {
    Random r(7);
    std::set<int> seen;
    // With ten possible values, the chance that 2000 draws miss one is vanishingly small, and the
    // fixed seed makes the outcome repeatable.
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 10u) << "every value below the top must come up";
    // An empty range gives its low end instead of failing; the range from -3 to -2 below holds
    // just -3.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(-3, -2), -3);
    for (int i = 0; i < 2000; ++i) {
        const float f = r.Range(-2.f, 3.f);
        ASSERT_GE(f, -2.f);
        ASSERT_LE(f, 3.f);
        const Vec3 p = r.InsideUnitSphere();
        ASSERT_LE(glm::length(p), 1.f + 1e-6f);
    }
}

TEST(RandomTest, APointInTheSphereTakesItsDrawsAcrossThenUpThenDeep) {
    // The same seed must give the same point whatever the compiler.
    for (std::uint64_t seed : {1u, 7u, 42u}) {
        Random sphere(seed), draws(seed);
        const Vec3 p = sphere.InsideUnitSphere();
        Vec3 q;
        // Draws points in the cube around the sphere until one falls inside, about 52 in 100
        // tries. Separate statements fix the order x, y, z; as arguments of one function call the
        // draws could run in any order.
        do {
            q.x = draws.Range(-1.f, 1.f);
            q.y = draws.Range(-1.f, 1.f);
            q.z = draws.Range(-1.f, 1.f);
        } while (q.x * q.x + q.y * q.y + q.z * q.z > 1.f);
        EXPECT_EQ(p, q) << seed;
    }
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const auto x = a.NextU64();
        EXPECT_EQ(x, b.NextU64());
        // Two seeds may agree on a single draw, so one difference within the 50 is enough.
        differs |= x != c.NextU64();
    }
    EXPECT_TRUE(differs);
}

TEST(LogTest, CaptureAndTheGlobalSwitch) {
    LogCapture capture;
    Log::Info("venue {} opened", 3);
    EXPECT_EQ(capture.Count("venue 3 opened"), 1);
    Log::SetEnabled(false);
    Log::Error("hidden");
    Log::SetEnabled(true);
    EXPECT_EQ(capture.Count("hidden"), 0) << "a switched-off log drops every line";
    Log::SetMinLevel(LogLevel::Warning);
    Log::Info("too quiet");
    Log::Warning("loud enough");
    // The level is global, so leaving it at Warning would silence Info lines in later tests.
    Log::SetMinLevel(LogLevel::Info);
    EXPECT_EQ(capture.Count("too quiet"), 0);
    EXPECT_EQ(capture.Count("loud enough"), 1);
}

TEST(PathsTest, SaveFolderFollowsTheEnvironmentUnlessOverridden) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv changes
    // the variable.
    const std::string saved = oldXdg ? oldXdg : "";
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto base = std::filesystem::temp_directory_path() / ("bh-paths-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", base.c_str(), 1);
    EXPECT_EQ(Paths::SaveDir(), base / "brasshall");
    // Nothing in the test made this folder, so asking for SaveDir must have created it.
    EXPECT_TRUE(std::filesystem::is_directory(base / "brasshall"));
    ::unsetenv("XDG_DATA_HOME");
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(Paths::DefaultSaveDir(), std::filesystem::path(home) / ".local/share/brasshall");
    }
    Paths::OverrideSaveDir(base / "custom");
    EXPECT_EQ(Paths::SaveDir(), base / "custom");
    Paths::ClearOverride();
    if (oldXdg) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    std::filesystem::remove_all(base);
}

// What can be made again goes where scripts/bootstrap keeps its sources, never into the save folder.
TEST(PathsTest, CacheFolderFollowsTheEnvironmentInTheBootstrapsOrder) {
    const char* names[] = {"BRASSHALL_CACHE", "XDG_CACHE_HOME", "HOME"};
    std::string saved[3];
    // Kept apart from the text, so a variable that was set but empty is not restored as unset.
    bool had[3] = {};
    for (int i = 0; i < 3; ++i)
        if (const char* v = std::getenv(names[i])) {
            had[i] = true;
            saved[i] = v;
        }
    ::setenv("BRASSHALL_CACHE", "/tmp/own", 1);
    ::setenv("XDG_CACHE_HOME", "/tmp/xdg", 1);
    ::setenv("HOME", "/tmp/home", 1);
    // This variable names the folder itself, while the two fallbacks below get a brasshall
    // subfolder.
    EXPECT_EQ(Paths::CacheDir(), std::filesystem::path("/tmp/own"));
    ::setenv("BRASSHALL_CACHE", "", 1);  // empty counts as unset, as in the shell's ${...:-...}
    EXPECT_EQ(Paths::CacheDir(), std::filesystem::path("/tmp/xdg/brasshall"));
    ::unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(Paths::CacheDir(), std::filesystem::path("/tmp/home/.cache/brasshall"));
    EXPECT_NE(Paths::CacheDir(), Paths::DefaultSaveDir());
    ::unsetenv("HOME");
    ::unsetenv("BRASSHALL_CACHE");
    EXPECT_TRUE(Paths::CacheDir().empty()) << "nowhere to keep anything: nothing is kept";
    for (int i = 0; i < 3; ++i) {
        if (had[i])
            ::setenv(names[i], saved[i].c_str(), 1);
        else
            ::unsetenv(names[i]);
    }
}

}  // namespace
}  // namespace bh
