/*
 * Steps an engine by hand while the settings component asks a fake remote service for values, then
 * compares the static settings with what each answer should leave. Those settings outlive a test,
 * so they are reset before each run and after each test. Other tests feed the XP table and the
 * number parser directly, without waiting for the service's schedule.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/venue/BBInitializer.h"
#include "game/venue/LevelUpManager.h"
#include "platform/scene/Engine.h"
#include "platform/services/Services.h"

namespace brass {
namespace {

/// A remote service that answers from a map and records when each call came.
class FakeRemote : public bh::RemoteConfigService {
public:
    // The transparent comparison lets a string view be looked up without building a string first.
    std::map<std::string, std::string, std::less<>> values;
    std::vector<std::pair<std::string, double>> calls;  // name, real time
    void Initialize() override { calls.emplace_back("init", bh::Time::unscaledTime()); }
    // The answer comes back inside the call itself, so new values are in force at the moment
    // recorded for the refresh.
    void FetchAndRefresh(std::function<void()> onUpdated) override {
        calls.emplace_back("refresh", bh::Time::unscaledTime());
        onUpdated();
    }
    std::string GetString(std::string_view key, std::string_view def) const override {
        auto it = values.find(key);
        return it == values.end() ? std::string(def) : it->second;
    }
    void StartPushNotifications() override { calls.emplace_back("push", bh::Time::unscaledTime()); }
};

// A snapshot of the static settings. Rows and defaults are written as plain lists, so the order of
// the fields here decides which number means which setting.
struct Settings {
    int InterDelay, AdLevel, CustomerDelay, TaskReward, PurchaseWithAd, DayEnd, ShowTutorial, NewTutorialAB;
    bool operator==(const Settings&) const = default;
};
Settings Now() {
    return {BBInitializer::InterDelay,   BBInitializer::AdLevel,        BBInitializer::CustomerDelay,
            BBInitializer::TaskReward,   BBInitializer::PurchaseWithAd, BBInitializer::DayEnd,
            BBInitializer::ShowTutorial, BBInitializer::NewTutorialAB};
}
const Settings kDefaults{60, 3, 15, 5, 1, 1, 1, 1};

class BBInitializerTest : public ::testing::Test {
protected:
    // Twelve seconds reach past the last scheduled call at 10 s, so by default a run covers the
    // whole sequence.
    void Run(FakeRemote* remote, float seconds = 12.f) {
        // Values taken in an earlier run would otherwise pass for defaults in this one.
        BBInitializer::ResetToDefaults();
        bh::Services::SetRemoteConfig(remote);
        auto& settings = bh::CreateObject("settings").AddComponent<BBInitializer>();
        // Set before the first step, which is early enough for the component to use it as its
        // built-in level data.
        settings.DefaultLevelData = R"({"LevelXp":[10]})";
        engine.StepSeconds(seconds);
    }
    void TearDown() override {
        // The fake lives inside the test body and is already gone when this runs, so the service
        // must stop pointing at it.
        bh::Services::SetRemoteConfig(nullptr);
        BBInitializer::ResetToDefaults();
    }
    bh::Engine engine;
};

TEST_F(BBInitializerTest, NoServiceKeepsTheBuiltInDefaults) {
    Run(nullptr);
    EXPECT_EQ(Now(), kDefaults);
    EXPECT_EQ(BBInitializer::LevelGameData, R"({"LevelXp":[10]})");
    ASSERT_NE(BBInitializer::Instance, nullptr);
}

TEST_F(BBInitializerTest, UpdateArrivesSevenRealSecondsAfterStartEvenWhilePaused) {
    FakeRemote remote;
    remote.values["TaskReward"] = "9";
    // Game time stands still from here on, so the calls can come only if the waits count real
    // time.
    bh::Time::timeScale(0.f);
    Run(&remote, 6.9f);
    EXPECT_EQ(BBInitializer::TaskReward, 5) << "nothing may arrive before 7 s";
    // 6.9 s and 4 s make 10.9 s, enough for the last call at 10 s.
    engine.StepSeconds(4.f);
    ASSERT_EQ(remote.calls.size(), 3u);
    EXPECT_EQ(remote.calls[0].first, "init");
    EXPECT_NEAR(remote.calls[0].second, 1.0, 0.05);
    EXPECT_EQ(remote.calls[1].first, "refresh");
    EXPECT_NEAR(remote.calls[1].second, 7.0, 0.05);
    EXPECT_EQ(remote.calls[2].first, "push");
    EXPECT_NEAR(remote.calls[2].second, 10.0, 0.05);
    EXPECT_EQ(BBInitializer::TaskReward, 9);
}

TEST_F(BBInitializerTest, BadValuesStopOrZeroByTheKindOfSetting) {
    // InterDelay and AdLevel are strict: with "30" and "x" the first is taken, reading stops at
    // the second, and the "4" for CustomerDelay never arrives. Under the lenient keys text that is
    // no number becomes 0, yet a number outside the limits leaves the default. So a CustomerDelay
    // of 2147483648, too big for an int, gives 0, while 3601 keeps 15.
    const struct {
        const char* name;
        std::map<std::string, std::string, std::less<>> values;
        Settings want;
    } cases[] = {
        {"a service that knows no key gives the defaults", {}, kDefaults},
        {"letters under a lenient key read as 0 and the later keys are still read",
         {{"CustomerDelay", "abc"}, {"TaskReward", "9"}, {"DayEnd", "0"}},
         {60, 3, 0, 9, 1, 0, 1, 1}},
        {"letters under the first strict key leave everything unchanged",
         {{"InterDelay", "abc"}, {"CustomerDelay", "4"}, {"TaskReward", "9"}},
         kDefaults},
        {"letters under the second strict key keep only the first",
         {{"InterDelay", "30"}, {"AdLevel", "x"}, {"CustomerDelay", "4"}},
         {30, 3, 15, 5, 1, 1, 1, 1}},
        {"blanks and signs are accepted, the tutorial variant is never fetched",
         {{"InterDelay", " -5 "}, {"AdLevel", "+2"}, {"ShowTutorial", "0"}, {"NewTutorialAB", "7"}},
         {-5, 2, 15, 5, 1, 1, 0, 1}},
        {"a number beyond 32 bits is not a number",
         {{"CustomerDelay", "2147483648"}, {"PurchaseWithAd", "2147483647"}},
         {60, 3, 0, 5, 2147483647, 1, 1, 1}},
        {"a task reward beyond 1000 is refused", {{"TaskReward", "1000000000"}}, kDefaults},
        {"a negative task reward is refused", {{"TaskReward", "-1"}}, kDefaults},
        {"a task reward of 1000 is taken", {{"TaskReward", "1000"}}, {60, 3, 15, 1000, 1, 1, 1, 1}},
        {"a customer delay beyond an hour is refused", {{"CustomerDelay", "3601"}}, kDefaults},
        {"a negative customer delay is refused", {{"CustomerDelay", "-5"}}, kDefaults},
        {"a customer delay of an hour is taken", {{"CustomerDelay", "3600"}}, {60, 3, 3600, 5, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        FakeRemote remote;
        remote.values = c.values;
        Run(&remote);
        EXPECT_EQ(Now(), c.want) << c.name;
        // The roots are copied first, because destroying objects may change the scene's own list
        // during the walk.
        for (bh::Transform* r : std::vector<bh::Transform*>(engine.scene().roots()))
            bh::Destroy(r->gameObject());
        // One step completes the destruction, so the old component can't act during the next case.
        engine.Step();
    }
}

// An XP table from outside is taken only within its limits; otherwise the built-in one (none here) stands.
TEST_F(BBInitializerTest, AnXpTableOutsideItsLimitsIsRefused) {
    // Writes the same number n times, with a comma before each but the first: two entries of 50
    // give [50,50].
    auto entries = [](std::size_t n, int each) {
        std::string t = R"({"LevelXp":[)";
        for (std::size_t i = 0; i < n; ++i) t += (i ? "," : "") + std::to_string(each);
        return t + "]}";
    };
    // The brackets balance, so the nesting is what gets tested; a parser calling itself once per
    // level would go 70000 calls deep.
    const std::string deep = R"({"LevelXp":)" + std::string(70000, '[') + std::string(70000, ']') + "}";
    const struct {
        const char* name;
        std::string text;
        std::size_t taken;  // entries in force afterwards; 0: refused
    } cases[] = {
        {"1000 entries are taken", entries(1000, 50), 1000},
        {"1001 entries are refused", entries(1001, 50), 0},
        {"an entry of 10000000 is taken", entries(1, 10'000'000), 1},
        {"an entry beyond 10000000 is refused", entries(1, 10'000'001), 0},
        {"an entry of 0 is refused", entries(1, 0), 0},
        {"a table nested 70000 deep is refused", deep, 0},
    };
    // Clears a component that an earlier test could have left behind.
    BBInitializer::Instance = nullptr;
    auto& levels = bh::CreateObject("levels").AddComponent<LevelUpManager>();
    for (const auto& c : cases) {
        BBInitializer::LevelGameData = c.text;
        // One component loads all the texts in turn, so a refused table must also clear the one
        // before: 1001 entries give 0, not the 1000 of the previous row.
        levels.LoadTable();
        EXPECT_EQ(levels.Data.LevelXp.size(), c.taken) << c.name;
    }
}

TEST_F(BBInitializerTest, LevelDataIsTakenAsText) {
    FakeRemote remote;
    // Level data is passed on unread; whether it makes a usable table is decided only when the
    // table is loaded.
    remote.values["LevelData"] = "not json at all";
    Run(&remote);
    EXPECT_EQ(BBInitializer::LevelGameData, "not json at all");
}

TEST(BBInitializerParse, WholeNumbersOnly) {
    // Blanks around the number and a single sign are allowed, but the rest must be digits to the
    // end, which rules out "4x", "1.5" and "0x10". The smallest 32-bit value fits, and one above
    // the largest is refused rather than wrapped.
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"42", true, 42},         {" 42\t", true, 42}, {"+7", true, 7}, {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0}, {"4x", false, 0},    {"", false, 0},  {"1.5", false, 0},
        {"--1", false, 0},        {"+-1", false, 0},   {" ", false, 0}, {"0x10", false, 0}};
    for (const auto& c : cases) {
        int v = 0;
        EXPECT_EQ(BBInitializer::TryParseInt(c.text, v), c.ok) << '"' << c.text << '"';
        // The output is compared only after success; for refused text nothing is asked of it.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace brass
