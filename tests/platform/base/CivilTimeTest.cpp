/*
 * Checks reading and writing of dates and times, day arithmetic, conversion from Unix seconds, and
 * the calendar that answers LocalNow. A LocalDateTime here holds wall-clock fields without a zone,
 * so an offset in the text is accepted but not applied, while LocalFromUnix takes its offset from
 * the caller. The calendar test swaps the globally installed service and puts the earlier one back
 * at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/CivilTime.h"
#include "platform/services/Calendar.h"

namespace bh {
namespace {

// Left-out time fields mean midnight. The fields are stored as given, with no check that such a
// date exists.
LocalDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return {y, mo, d, h, mi, s}; }

TEST(CivilTimeTest, ReadsTheFormsDatesAreWrittenInAndRefusesTheRest) {
    const struct {
        const char* text;
        bool reads;
        LocalDateTime want;
    } cases[] = {
        {"0001-01-01T00:00:00", true, kEarliestDateTime},
        {"2026-01-05T13:45:10", true, At(2026, 1, 5, 13, 45, 10)},
        {"  2026-01-05T13:45:10  ", true, At(2026, 1, 5, 13, 45, 10)},
        {"2026-01-05T13:45:10.1234567", true, At(2026, 1, 5, 13, 45, 10)},
        {"2026-01-05T23:30:00+02:00", true, At(2026, 1, 5, 23, 30)},  // the wall clock as written
        {"2026-01-05T23:30:00Z", true, At(2026, 1, 5, 23, 30)},
        {"2026-01-05 07:05", true, At(2026, 1, 5, 7, 5)},
        {"2026-01-05", true, At(2026, 1, 5)},
        {"1/5/2026 1:45:10 PM", true, At(2026, 1, 5, 13, 45, 10)},  // month first, the US form
        {"12/31/2025 12:00:00 AM", true, At(2025, 12, 31, 0, 0, 0)},
        {"5.1.2026 13:45", true, At(2026, 1, 5, 13, 45)},  // day first
        {"2024-02-29T00:00:00", true, At(2024, 2, 29)},
        {"2025-02-29T00:00:00", false, {}},  // no such day
        {"2026-13-01T00:00:00", false, {}},
        {"2026-01-05T24:00:00", false, {}},
        {"13/13/2026", false, {}},
        {"1/5/2026 13:00 PM", false, {}},
        {"2026-01-05T13:45:10 and more", false, {}},
        {"", false, {}},
        {"yesterday", false, {}},
        {"0000-01-01T00:00:00", false, {}},
    };
    for (const auto& c : cases) {
        // Starts from a date that is in none of the cases, so the check below also proves that
        // refused text leaves the output untouched.
        LocalDateTime out = At(1999, 9, 9, 9, 9, 9);
        EXPECT_EQ(ParseLocalDateTime(c.text, out), c.reads) << '"' << c.text << '"';
        EXPECT_EQ(out, c.reads ? c.want : At(1999, 9, 9, 9, 9, 9))
            << '"' << c.text << "\": read as " << FormatIso(out);
    }
}

TEST(CivilTimeTest, WhatIsWrittenReadsBackAsTheSameDateTime) {
    // Takes the earliest date, a plain midnight, the last second of a leap day and the last second
    // of year 9999, where padding and carrying are most likely to go wrong.
    for (const LocalDateTime t :
         {kEarliestDateTime, At(2026, 1, 1), At(2024, 2, 29, 23, 59, 59), At(9999, 12, 31, 23, 59, 59)}) {
        LocalDateTime back;
        ASSERT_TRUE(ParseLocalDateTime(FormatIso(t), back)) << FormatIso(t);
        EXPECT_EQ(back, t);
    }
    EXPECT_EQ(FormatIso(kEarliestDateTime), "0001-01-01T00:00:00");
    // The hour of 5 is dropped, and month and day are padded to two digits, which ParseIsoDate
    // below insists on.
    EXPECT_EQ(FormatIsoDate(At(2026, 3, 7, 5)), "2026-03-07");
    LocalDateTime d;
    EXPECT_TRUE(ParseIsoDate("2026-03-07", d));
    EXPECT_EQ(d, At(2026, 3, 7));
    EXPECT_FALSE(ParseIsoDate("2026-3-7", d));
    EXPECT_FALSE(ParseIsoDate("2026-03-07T00:00:00", d));
}

TEST(CivilTimeTest, DaysAddAcrossMonthsLeapDaysAndYears) {
    EXPECT_EQ(AddDays(At(2026, 1, 31, 8, 30), 1), At(2026, 2, 1, 8, 30));
    EXPECT_EQ(AddDays(At(2024, 2, 28), 1), At(2024, 2, 29));
    EXPECT_EQ(AddDays(At(2025, 2, 28), 1), At(2025, 3, 1));
    EXPECT_EQ(AddDays(At(2025, 12, 31), 1), At(2026, 1, 1));
    EXPECT_EQ(AddDays(At(2026, 1, 1), -1), At(2025, 12, 31));
    // 2026 has no leap day, so 365 days land on the same date a year later.
    EXPECT_EQ(AddDays(At(2026, 1, 1), 365), At(2027, 1, 1));
    EXPECT_EQ(AddDays(At(2000, 3, 1), -1), At(2000, 2, 29)) << "2000 is a leap year";
    EXPECT_EQ(AddDays(At(1900, 3, 1), -1), At(1900, 2, 28)) << "1900 is not";
    // Going past either end stops at that end; it neither fails nor wraps round.
    EXPECT_EQ(AddDays(kEarliestDateTime, -5), kEarliestDateTime)
        << "kept within the years that can be written";
    EXPECT_EQ(AddDays(At(9999, 12, 31), 10), At(9999, 12, 31));
    EXPECT_EQ(DaysFromEpoch(At(1970, 1, 1)), 0);
    // A date before 1970 has a negative day number, and it must still convert back to the same
    // day.
    EXPECT_EQ(DateFromEpochDays(DaysFromEpoch(At(1601, 7, 4))), At(1601, 7, 4));
}

TEST(CivilTimeTest, AnInstantIsDatedInTheZoneGiven) {
    // 2026-01-01T00:30:00 UTC.
    const std::int64_t t = 1767227400;
    EXPECT_EQ(LocalFromUnix(t, 0), At(2026, 1, 1, 0, 30));
    // The offset is in seconds and is added to the instant: 00:30 less 3600 seconds is 23:30 the
    // day before.
    EXPECT_EQ(LocalFromUnix(t, -3600), At(2025, 12, 31, 23, 30))
        << "west of Greenwich it is still the old year";
    // The offset is 19800 seconds, five and a half hours, which takes 00:30 to 06:00.
    EXPECT_EQ(LocalFromUnix(t, 5 * 3600 + 1800), At(2026, 1, 1, 6, 0));
    // Needs division that rounds down: second -1 belongs to day -1 at 86399 seconds, while
    // rounding towards zero would put it in day 0.
    EXPECT_EQ(LocalFromUnix(-1, 0), At(1969, 12, 31, 23, 59, 59)) << "before 1970 too";
}

TEST(CalendarTest, TheInstalledCalendarAnswersAndUninstallsItselfWhenGone) {
    CalendarService* before = CalendarService::Current();
    {
        // Lives in an inner block so that its destructor runs before the checks after it.
        ManualCalendar manual(At(2026, 5, 1, 10));
        CalendarService::SetCurrent(&manual);
        EXPECT_EQ(LocalNow(), At(2026, 5, 1, 10));
        // May has 31 days, so this reaches the first of June with the hour unchanged.
        manual.AdvanceDays(31);
        EXPECT_EQ(LocalNow(), At(2026, 6, 1, 10));
    }
    EXPECT_EQ(CalendarService::Current(), nullptr) << "a destroyed calendar is not left installed";
    // The real clock differs on each run, so only the validity of its answer can be checked.
    EXPECT_TRUE(IsValid(LocalNow())) << "with none installed the device's clock answers";
    CalendarService::SetCurrent(before);
}

}  // namespace
}  // namespace bh
