// The desktop's stand-in for local notifications: one reminder per id, kept in a file, handed back when due.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/Log.h"
#include "platform/services/Notifications.h"

namespace bh {
namespace {

// The texts are fixed, so tests vary only the id, time and repeat. A repeatHours of 0 makes a
// one-off, 24 a daily reminder.
LocalNotification Reminder(int id, LocalDateTime at, int repeatHours) {
    LocalNotification n;
    n.id = id;
    n.channel = "Daily";
    n.title = "Title";
    n.body = "Body";
    n.fireAt = at;
    n.repeatHours = repeatHours;
    return n;
}

TEST(LocalReminders, KeepOneReminderPerIdAcrossRunsAndMoveRepeatsOn) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "brasshall_reminders_test";
    // The folder name is the same on every run, so leftovers of a run that stopped early must go
    // before reminders are counted.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "reminders.json";
    {
        LocalReminders r(file);
        std::string error;
        ASSERT_TRUE(r.Schedule(Reminder(7, {2026, 1, 1, 10, 0, 0}, 24), &error)) << error;
        ASSERT_TRUE(r.Schedule(Reminder(7, {2026, 1, 2, 10, 0, 0}, 24), &error)) << error;
        ASSERT_TRUE(r.Schedule(Reminder(8, {2026, 1, 1, 12, 0, 0}, 0), &error)) << error;
        // The refused 30 February must leave nothing behind either: the file is expected to hold
        // ids 7 and 8 only.
        EXPECT_FALSE(r.Schedule(Reminder(9, {2026, 2, 30, 0, 0, 0}, 0), &error)) << "no such date";
    }
    LocalReminders again(file);
    ASSERT_EQ(again.Pending().size(), 2u) << "the second reminder of id 7 replaced the first";
    EXPECT_EQ(again.Pending()[0].fireAt, (LocalDateTime{2026, 1, 2, 10, 0, 0}));
    EXPECT_EQ(again.Pending()[0].body, "Body");

    // Nothing is due at 11:00: id 8 waits for 12:00 and id 7 has moved to 2 January. Had its first
    // time, 10:00 today, survived, it would be returned here.
    EXPECT_TRUE(again.TakeDue({2026, 1, 1, 11, 0, 0}).empty());
    // Three days on: the one-off goes, the daily one shows once and waits for its next time.
    const auto due = again.TakeDue({2026, 1, 4, 11, 0, 0});
    ASSERT_EQ(due.size(), 2u);
    // Id 8 was due on 1 January at 12:00, before id 7 on 2 January at 10:00.
    EXPECT_EQ(due[0].id, 8);
    ASSERT_EQ(again.Pending().size(), 1u);
    // The missed times of 2, 3 and 4 January collapse into one showing; the next 10:00 after 4
    // January 11:00 is on the 5th.
    EXPECT_EQ(again.Pending()[0].fireAt, (LocalDateTime{2026, 1, 5, 10, 0, 0}));
    EXPECT_EQ(LocalReminders(file).Pending().size(), 1u) << "what was taken is gone from the file too";

    std::string error;
    EXPECT_TRUE(again.CancelAll(&error));
    EXPECT_TRUE(LocalReminders(file).Pending().empty());
    std::filesystem::remove_all(dir);
}

TEST(LocalReminders, ADamagedFileStartsEmpty) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "brasshall_reminders_bad.json";
    // Damage at three depths: text that is no JSON, a list that is a number, and entries whose
    // fields have wrong types or values.
    for (const char* text : {"not json", R"({"reminders": 5})",
                             R"({"reminders": [{"id": "x", "fireAt": 3}, {"id": 2, "repeatHours": -1}]})"}) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the reminders are read.
        std::ofstream(file) << text;
        LogCapture log;
        EXPECT_TRUE(LocalReminders(file).Pending().empty());
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace bh
