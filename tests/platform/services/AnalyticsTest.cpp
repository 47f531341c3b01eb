/*
 * Checks two analytics sinks, one that appends each event to a file as a line of JSON and one that
 * keeps events in memory. The file tests send events to a sink in a temporary folder, then read
 * the file back and parse it line by line, so they judge what is on disk rather than what the sink
 * reports. Where a write has to fail, the captured log shows how often that was reported.
 */
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../storage/TempDir.h"
#include "platform/base/Log.h"

namespace bh {
namespace {

// Splits on raw newlines, so a newline written unescaped inside a value would show up as an extra
// line. A last line without a newline still counts, and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(JsonLinesAnalytics, AppendsOneParseableLinePerEvent) {
    test::TempDir dir;
    const auto file = dir / "analytics.jsonl";
    test::WriteAll(file, "{\"event\":\"earlier\",\"params\":{},\"t\":1}\n");
    // Whole seconds read before and after the sends bracket each event's "t". Equal values must
    // pass, as everything may happen within one second.
    const auto before = static_cast<std::int64_t>(std::time(nullptr));
    {
        // The sink lives in its own scope, so it is destroyed before the file is read.
        JsonLinesAnalytics sink(file);
        sink.SendEvent("machine_bought",
                       {{"zone", "north"}, {"cost", "250"}, {"name", "Brass \"Cannon\"\nMk II"}});
        sink.SendEvent("day_end", {});
    }
    const auto after = static_cast<std::int64_t>(std::time(nullptr));

    const auto lines = Lines(test::ReadAll(file));
    ASSERT_EQ(lines.size(), 3u);  // the earlier line is kept, the newline in a value stays escaped
    const struct {
        const char* event;
        std::vector<std::pair<std::string, std::string>> params;
    } expected[] = {
        {"machine_bought", {{"zone", "north"}, {"cost", "250"}, {"name", "Brass \"Cannon\"\nMk II"}}},
        {"day_end", {}},
    };
    // The first line is the earlier event, so expected[0] belongs to lines[1] and expected[1] to
    // lines[2].
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(lines[i + 1]);
        // The ordered type keeps keys as they stand in the file; the plain one sorts them, putting
        // "cost" before "zone". With false as the last argument a bad line gives a discarded value
        // instead of throwing, and is_object() catches it.
        const auto j = nlohmann::ordered_json::parse(lines[i + 1], nullptr, false);
        ASSERT_TRUE(j.is_object());
        EXPECT_EQ(j.begin().key(), "event");
        EXPECT_EQ(j.value("event", ""), expected[i].event);
        ASSERT_TRUE(j.contains("params") && j["params"].is_object());
        std::vector<std::pair<std::string, std::string>> params;
        for (auto it = j["params"].begin(); it != j["params"].end(); ++it)
            params.emplace_back(it.key(), it.value().is_string() ? it.value().get<std::string>() : "?");
        EXPECT_EQ(params, expected[i].params);  // in the order given
        ASSERT_TRUE(j.contains("t") && j["t"].is_number_integer());
        EXPECT_GE(j["t"].get<std::int64_t>(), before);
        EXPECT_LE(j["t"].get<std::int64_t>(), after);
    }
}

TEST(JsonLinesAnalytics, AFileThatCannotBeWrittenIsLoggedOnce) {
    test::TempDir dir;
    LogCapture log;
    // The parent folder is not created, so both sends fail, yet the count must stay at 1.
    JsonLinesAnalytics sink(dir / "missing-folder" / "analytics.jsonl");
    sink.SendEvent("a", {});
    sink.SendEvent("b", {{"k", "v"}});
    EXPECT_EQ(log.Count("analytics"), 1);
}

// Every line of the log is one whole event: a line torn by an earlier crash or full disk is cut before the
// next one is added, and a link under the log's name is not written through.
TEST(JsonLinesAnalytics, ATornLastLineIsCutAndALinkIsNotFollowed) {
    test::TempDir dir;
    const auto file = dir / "analytics.jsonl";
    // The second event breaks off inside its name with no newline after it. Appending straight on
    // would glue "next" to the torn text.
    test::WriteAll(file, "{\"event\":\"whole\",\"params\":{},\"t\":1}\n{\"event\":\"to");
    {
        LogCapture log;
        JsonLinesAnalytics sink(file);
        sink.SendEvent("next", {});
    }
    const auto lines = Lines(test::ReadAll(file));
    ASSERT_EQ(lines.size(), 2u) << test::ReadAll(file);
    for (const std::string& line : lines)
        EXPECT_TRUE(nlohmann::json::parse(line, nullptr, false).is_object()) << line;

    const auto outside = dir / "outside.txt";
    test::WriteAll(outside, "not the game's\n");
    const auto linked = dir / "linked.jsonl";
    // The link's target exists, so a write that followed the link would change outside.txt and
    // fail the last comparison.
    std::filesystem::create_symlink(outside, linked);
    {
        LogCapture log;
        JsonLinesAnalytics sink(linked);
        sink.SendEvent("a", {});
        EXPECT_EQ(log.Count("analytics"), 1);
    }
    EXPECT_EQ(test::ReadAll(outside), "not the game's\n");
}

TEST(RecordingAnalytics, KeepsEventsInOrder) {
    RecordingAnalytics sink;
    sink.SendEvent("first", {{"k", "1"}});
    sink.SendEvent("second", {});
    ASSERT_EQ(sink.events().size(), 2u);
    EXPECT_EQ(sink.events()[0].name, "first");
    EXPECT_EQ(sink.events()[0].params, (EventParams{{"k", "1"}}));
    EXPECT_EQ(sink.events()[1].name, "second");
}

}  // namespace
}  // namespace bh
