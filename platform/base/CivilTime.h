#pragma once
// Calendar dates and times of day as a wall clock shows them (proleptic Gregorian, no leap seconds), and the
// one conversion from an instant to such a local date-time, with the zone given explicitly as an offset from
// UTC. Nothing here reads the device's clock or zone (platform/services/Calendar.h does).
//
//     const LocalDateTime t = LocalFromUnix(1767225600, 2 * 3600);  // 2026-01-01T02:00:00 at UTC+2
//     FormatIso(t)                   -> "2026-01-01T02:00:00"
//     ParseLocalDateTime("1/1/2026 2:00:00 AM", t)   also reads the US culture's form
#include <cstdint>
#include <string>
#include <string_view>

namespace bh {

struct LocalDateTime {
    int year = 1;    ///< [1, 9999]
    int month = 1;   ///< [1, 12]
    int day = 1;     ///< [1, days in the month]
    int hour = 0;    ///< [0, 23]
    int minute = 0;  ///< [0, 59]
    int second = 0;  ///< [0, 59]

    bool SameDate(const LocalDateTime& o) const { return year == o.year && month == o.month && day == o.day; }
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

/// The earliest date-time that can be written: 0001-01-01T00:00:00.
inline constexpr LocalDateTime kEarliestDateTime{};

/// Days in `month` of `year`; 0 for a month outside [1, 12].
int DaysInMonth(int year, int month);
/// Whether every field lies in its range (the day within its month, the year within [1, 9999]).
bool IsValid(const LocalDateTime& t);

/// Days from 1970-01-01 to the date of `t` (negative before it).
std::int64_t DaysFromEpoch(const LocalDateTime& t);
/// The date `days` after 1970-01-01, at midnight.
LocalDateTime DateFromEpochDays(std::int64_t days);
/// The same time of day `days` later (earlier when negative); the year is kept within [1, 9999].
LocalDateTime AddDays(const LocalDateTime& t, int days);

/// The local date-time of the instant `unixSeconds` (seconds since 1970-01-01T00:00:00 UTC) in the zone that
/// is `utcOffsetSeconds` ahead of UTC (east positive: +3600 for UTC+1).
LocalDateTime LocalFromUnix(std::int64_t unixSeconds, int utcOffsetSeconds);

/// ISO-8601 without a zone: "YYYY-MM-DDTHH:MM:SS".
std::string FormatIso(const LocalDateTime& t);
/// The date alone: "YYYY-MM-DD".
std::string FormatIsoDate(const LocalDateTime& t);

/// Reads a local date-time written in one of the common forms, blanks around it allowed:
///   "YYYY-MM-DD", with "THH:MM[:SS[.fraction]]" or " HH:MM[:SS]" after it, and a zone ("Z", "+HH:MM")
///   after that, which is ignored (the wall-clock fields are the local ones as written);
///   "M/D/YYYY[ H:MM[:SS][ AM|PM]]" (the US culture's default form) and "D.M.YYYY[ H:MM[:SS]]".
/// False, with `out` untouched, for anything else or for a date or time that does not exist.
bool ParseLocalDateTime(std::string_view text, LocalDateTime& out);
/// Exactly "YYYY-MM-DD" naming a real date (command lines); false, with `out` untouched, otherwise.
bool ParseIsoDate(std::string_view text, LocalDateTime& out);

}  // namespace bh
