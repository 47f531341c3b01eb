/*
 * Checks how configuration values reach the game from a local JSON file, and the registry that
 * hands out the services. A fetch reads the file and then runs the callback; lookups answer from
 * the last good delivery and fall back to the caller's default. A failed fetch must leave that
 * delivery alone, log one line and stay silent towards the caller.
 */
#include "platform/services/RemoteConfig.h"

#include <gtest/gtest.h>

#include <string>

#include "../storage/TempDir.h"
#include "platform/base/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Services.h"

namespace bh {
namespace {

TEST(LocalRemoteConfig, DeliversTextsNumbersAndObjectsAsText) {
    test::TempDir dir;
    const auto file = dir / "remote.json";
    test::WriteAll(file, R"({"Name":"Brass","Count":15,"Ratio":1.5,"Flag":true,"Nothing":null,
        "LevelData":{"levels":[1,2],"boss":"Owl"},"LevelText":"{\"a\":1}","List":[1,"x"]})");
    LocalRemoteConfig config(file);
    EXPECT_EQ(config.GetString("Name", "def"), "def");  // nothing delivered before the fetch

    int calls = 0;
    config.FetchAndRefresh([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // Strings come back bare, other values as compact JSON text. Object keys are sorted on the
    // way, so "boss" precedes "levels" although the file has them the other way round. A null
    // counts as absent, and "name" misses "Name" because keys are case-sensitive.
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"Name", "Brass"},
        {"Count", "15"},
        {"Ratio", "1.5"},
        {"Flag", "true"},
        {"LevelData", R"({"boss":"Owl","levels":[1,2]})"},
        {"LevelText", R"({"a":1})"},
        {"List", R"([1,"x"])"},
        {"Nothing", "def"},
        {"Absent", "def"},
        {"name", "def"},
    };
    for (const auto& c : cases) EXPECT_EQ(config.GetString(c.key, "def"), c.expected) << c.key;

    // A later fetch replaces the delivery.
    test::WriteAll(file, R"({"Count":"16"})");
    config.FetchAndRefresh([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(config.GetString("Count", "def"), "16");
    // Name was in the first document only, so getting the default shows that a delivery is swapped
    // whole, not merged key by key.
    EXPECT_EQ(config.GetString("Name", "def"), "def");
}

TEST(LocalRemoteConfig, AFailedFetchNeverCallsBackAndKeepsWhatWasThere) {
    const struct {
        const char* name;
        const char* contents;  // null: no file at all
    } cases[] = {
        {"missing file", nullptr}, {"empty file", ""}, {"not json", "Count=15"},
        {"an array", "[1,2]"},     {"a number", "15"}, {"cut short", R"({"Count":1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir / "remote.json";
        LocalRemoteConfig config(file);
        // Cases with contents first fetch a good file, so there is a 15 to keep; the missing-file
        // case never had a delivery and must still give the default.
        if (c.contents) {
            test::WriteAll(file, R"({"Count":15})");
            // This fetch succeeds with an empty callback, which must be accepted.
            config.FetchAndRefresh({});
            test::WriteAll(file, c.contents);
        }
        // Capturing starts after the good fetch, so the one expected line belongs to the failing
        // fetch.
        LogCapture log;
        bool called = false;
        config.FetchAndRefresh([&] { called = true; });
        EXPECT_FALSE(called);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(config.GetString("Count", "def"), c.contents ? "15" : "def");
    }
}

TEST(RemoteConfig, LifecycleCallsAreRecordedAndTheNullServiceKeepsDefaults) {
    LocalRemoteConfig local("unused.json");
    EXPECT_FALSE(local.initialized());
    EXPECT_FALSE(local.pushStarted());
    local.Initialize();
    local.StartPushNotifications();
    EXPECT_TRUE(local.initialized());
    EXPECT_TRUE(local.pushStarted());

    NullRemoteConfig none;
    bool called = false;
    none.FetchAndRefresh([&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(none.GetString("Count", "7"), "7");
}

TEST(Services, HoldWhatWasSetAndStartAbsent) {
    EXPECT_EQ(Services::RemoteConfig(), nullptr);
    EXPECT_EQ(Services::Analytics(), nullptr);
    EXPECT_EQ(Services::Attribution(), nullptr);
    NullRemoteConfig config;
    // Two separate recorders, so that mixing up the analytics and attribution slots would show as
    // a wrong address.
    RecordingAnalytics analytics, attribution;
    Services::SetRemoteConfig(&config);
    Services::SetAnalytics(&analytics);
    Services::SetAttribution(&attribution);
    EXPECT_EQ(Services::RemoteConfig(), &config);
    EXPECT_EQ(Services::Analytics(), &analytics);
    EXPECT_EQ(Services::Attribution(), &attribution);
    // The registry was given addresses of locals, so it must be emptied before they go out of
    // scope. The checks above are EXPECT, not ASSERT, so a failure there still reaches these
    // lines.
    Services::SetRemoteConfig(nullptr);
    Services::SetAnalytics(nullptr);
    Services::SetAttribution(nullptr);
}

}  // namespace
}  // namespace bh
