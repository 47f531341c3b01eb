// The daily tasks as the save holds them: the first line is the stored "lastDailyReset" text, the rest the
// "dailyTasks" document.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "game/progression/DailyMissionsManager.h"
#include "platform/base/CivilTime.h"

// Splits the input at its first line break and feeds the two parts to the date parser and the
// daily-task reader. A first line that does not parse as a date is accepted, but one that does
// must survive formatting and day arithmetic. Whatever the document holds, the tasks read from it
// must keep the limits checked here, or the run aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (brass::fuzz::QuietLog(), true);
    (void)quiet;
    const std::string_view text = brass::fuzz::Text(data, size);
    // Without a line break, cut is npos: the whole input is the date and the document is empty.
    const std::size_t cut = text.find('\n');
    const std::string_view date = text.substr(0, cut);
    const std::string_view doc = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);

    bh::LocalDateTime t;
    if (bh::ParseLocalDateTime(date, t)) {
        BH_FUZZ_CHECK(bh::IsValid(t), "a date that reads is a real date");
        bh::LocalDateTime back;
        BH_FUZZ_CHECK(bh::ParseLocalDateTime(bh::FormatIso(t), back) && back == t,
                      "a date written reads back as the same date");
        // 31 December 9999 has no next day with a four-digit year, so year 9999 is exempt.
        BH_FUZZ_CHECK(bh::AddDays(bh::AddDays(t, 1), -1).SameDate(t) || t.year == 9999,
                      "a day on and a day back is the same date");
    }

    const auto tasks = brass::ReadDailyTasks(doc);
    for (const brass::DailyTask& task : tasks) {
        BH_FUZZ_CHECK(!brass::Name(task.TaskType).empty(), "every task is a kind of work");
        BH_FUZZ_CHECK(task.Goal >= 1, "every goal can be reached");
        BH_FUZZ_CHECK(task.Progress >= 0 && task.Progress <= task.Goal, "progress within the goal");
        BH_FUZZ_CHECK(task.XpReward >= 0 && task.CashReward >= 0, "no reward takes anything away");
        // Completion may come before the goal: 1 of 3 may be completed, 3 of 3 must be.
        BH_FUZZ_CHECK(task.Progress < task.Goal || task.IsCompleted, "a task at its goal is completed");
        BH_FUZZ_CHECK(!task.IsClaimed || task.IsCompleted, "a claimed task was completed");
    }
    // What is kept writes as a document that reads back to the same tasks.
    const auto again = brass::ReadDailyTasks(bh::ToJson(brass::DailyTaskList{tasks}));
    BH_FUZZ_CHECK(again.size() == tasks.size(), "the cleaned tasks read back");
    return 0;
}
