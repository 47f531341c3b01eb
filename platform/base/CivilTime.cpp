/*
 * Converts between calendar fields and a signed count of days from 1970-01-01, and reads and
 * writes dates as text. Shifting a date and splitting an instant both go through the day count,
 * which makes month and year carries fall out of the conversion back. Parsing moves a Reader over
 * the text and fills a scratch value; the output is assigned only after the whole text is used up
 * and IsValid agrees. The form readers therefore check mainly shape and leave most ranges to that
 * last step.
 */
#include "platform/base/CivilTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace bh {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr int kMaxYear = 9999;

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Days from 1970-01-01 to y-m-d, after H. Hinnant's days_from_civil.
std::int64_t CivilDays(std::int64_t y, int m, int d) {
    // The year is counted from March, so a leap day comes last and shifts no other month; January
    // and February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // Rounds down for negative years too, which keeps yoe within [0, 399].
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves the zero from 0000-03-01 to
    // 1970-01-01. For 1970-01-01: y = 1969, era = 4, yoe = 369, doy = 306, doe = 135080, and
    // 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

/// A small reader over the text: digits, one expected character, blanks.
struct Reader {
    std::string_view s;
    std::size_t i = 0;

    bool End() const { return i >= s.size(); }
    bool Is(char c) const { return !End() && s[i] == c; }
    bool Take(char c) {
        if (!Is(c)) return false;
        ++i;
        return true;
    }
    void Blanks() {
        while (!End() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    }
    /// `min` to `max` decimal digits as a number.
    bool Number(int min, int max, int& out) {
        int n = 0, v = 0;
        while (!End() && n < max && std::isdigit(static_cast<unsigned char>(s[i]))) {
            v = v * 10 + (s[i] - '0');
            ++i, ++n;
        }
        // Digits already read stay consumed on failure, so a caller that wants to try another form
        // must restore `i`. `out` is not written.
        if (n < min) return false;
        out = v;
        return true;
    }
    // `w` must be in upper case; the text matches in either case. The position moves only on a
    // full match.
    bool Word(std::string_view w) {
        if (s.size() - i < w.size()) return false;
        for (std::size_t k = 0; k < w.size(); ++k)
            if (std::toupper(static_cast<unsigned char>(s[i + k])) != w[k]) return false;
        i += w.size();
        return true;
    }
};

/// "HH:MM[:SS[.fraction]]" into t.
bool ReadTime(Reader& r, LocalDateTime& t, int minHourDigits) {
    if (!r.Number(minHourDigits, 2, t.hour) || !r.Take(':') || !r.Number(2, 2, t.minute)) return false;
    if (r.Take(':')) {
        if (!r.Number(2, 2, t.second)) return false;
        if (r.Take('.') || r.Take(',')) {
            int unused = 0;
            // The fraction is checked and dropped. Nine digits at most keep the value within an
            // int.
            if (!r.Number(1, 9, unused)) return false;
        }
    }
    return true;
}

bool ReadIso(Reader& r, LocalDateTime& t) {
    if (!r.Number(4, 4, t.year) || !r.Take('-') || !r.Number(2, 2, t.month) || !r.Take('-') ||
        !r.Number(2, 2, t.day))
        return false;
    // A space counts as the separator only when a digit follows, so "2026-01-01 " still reads as a
    // date with a trailing blank.
    const bool spaced =
        r.Is(' ') && r.i + 1 < r.s.size() && std::isdigit(static_cast<unsigned char>(r.s[r.i + 1]));
    if (r.Take('T') || (spaced && r.Take(' '))) {
        if (!ReadTime(r, t, 2)) return false;
        // A zone names where the wall clock was; the fields as written are that local time.
        if (!r.Take('Z') && (r.Is('+') || r.Is('-'))) {
            ++r.i;
            int hh = 0, mm = 0;
            if (!r.Number(2, 2, hh)) return false;
            // The colon and the minutes are optional: "+02", "+0200" and "+02:00" are all stepped
            // over.
            r.Take(':');
            r.Number(2, 2, mm);
        }
    }
    return true;
}

/// "A<sep>B<sep>YYYY[ H:MM[:SS][ AM|PM]]": month first with '/', day first with '.'.
bool ReadCulture(Reader& r, LocalDateTime& t) {
    int a = 0, b = 0;
    if (!r.Number(1, 2, a)) return false;
    // Any character other than '/' selects '.', and the Take below refuses it if it is not one.
    // "3/4/2026" is 4 March, "3.4.2026" is 3 April.
    const char sep = r.Is('/') ? '/' : '.';
    if (!r.Take(sep) || !r.Number(1, 2, b) || !r.Take(sep) || !r.Number(4, 4, t.year)) return false;
    t.month = sep == '/' ? a : b;
    t.day = sep == '/' ? b : a;
    r.Blanks();
    if (r.End()) return true;
    if (!ReadTime(r, t, 1)) return false;
    r.Blanks();
    const bool pm = r.Word("PM");
    const bool am = !pm && r.Word("AM");
    if (am || pm) {
        // Must come before the conversion, which would turn 13 PM into a valid-looking 13. After
        // it, 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13.
        if (t.hour < 1 || t.hour > 12) return false;
        t.hour = t.hour % 12 + (pm ? 12 : 0);
    }
    return true;
}

}  // namespace

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && Leap(year) ? 29 : kDays[month - 1];
}

bool IsValid(const LocalDateTime& t) {
    return t.year >= 1 && t.year <= kMaxYear && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

std::int64_t DaysFromEpoch(const LocalDateTime& t) { return CivilDays(t.year, t.month, t.day); }

LocalDateTime DateFromEpochDays(std::int64_t z) {
    // H. Hinnant's civil_from_days.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365, so the last day of a leap year does not
    // spill into the next. For doe = 135080: (135080 - 92 + 3 - 0) / 365 = 369.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    LocalDateTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    return t;
}

LocalDateTime AddDays(const LocalDateTime& t, int days) {
    const std::int64_t lo = CivilDays(1, 1, 1), hi = CivilDays(kMaxYear, 12, 31);
    // The limit applies to the day count, so a day after 9999-12-31 stays on that date and keeps
    // its time of day.
    LocalDateTime out = DateFromEpochDays(std::clamp(DaysFromEpoch(t) + days, lo, hi));
    out.hour = t.hour;
    out.minute = t.minute;
    out.second = t.second;
    return out;
}

LocalDateTime LocalFromUnix(std::int64_t unixSeconds, int utcOffsetSeconds) {
    const std::int64_t local = unixSeconds + utcOffsetSeconds;
    // Floor division, so instants before 1970 land on the right day.
    std::int64_t days = local / kSecondsPerDay;
    std::int64_t rest = local % kSecondsPerDay;
    // One second before the epoch gives days = 0 and rest = -1, corrected here to day -1 and
    // 86399, which is 1969-12-31T23:59:59.
    if (rest < 0) rest += kSecondsPerDay, --days;
    LocalDateTime t = DateFromEpochDays(days);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::string FormatIso(const LocalDateTime& t) {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
}

std::string FormatIsoDate(const LocalDateTime& t) {
    return fmt::format("{:04}-{:02}-{:02}", t.year, t.month, t.day);
}

bool ParseLocalDateTime(std::string_view text, LocalDateTime& out) {
    Reader r{text};
    r.Blanks();
    LocalDateTime t;
    const std::size_t start = r.i;
    // Four digits then '-' is the ISO form; anything else is tried as a culture's form.
    bool read = ReadIso(r, t);
    if (!read) {
        // The failed attempt may have consumed digits and filled fields: "1/1/2026" loses its
        // first "1" to the year. Both position and fields start afresh.
        r.i = start;
        t = {};
        read = ReadCulture(r, t);
    }
    r.Blanks();
    if (!read || !r.End() || !IsValid(t)) return false;
    out = t;
    return true;
}

bool ParseIsoDate(std::string_view text, LocalDateTime& out) {
    Reader r{text};
    LocalDateTime t;
    if (!r.Number(4, 4, t.year) || !r.Take('-') || !r.Number(2, 2, t.month) || !r.Take('-') ||
        !r.Number(2, 2, t.day) || !r.End() || !IsValid(t))
        return false;
    out = t;
    return true;
}

}  // namespace bh
