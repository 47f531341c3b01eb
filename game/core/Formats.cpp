/*
 * Builds the player-facing texts with fmt, and splits a time of day in one place, ReadClock, so
 * that the clock text and the minute count agree.
 */
#include "game/core/Formats.h"

#include <fmt/format.h>

#include <cmath>

namespace brass {

std::string FormatMoney(float amount) {
    const double v = static_cast<double>(amount);
    // The width of 5 counts the point and both decimals, so 7.5 gives 07.50; the sign is left out
    // here and added afterwards.
    std::string digits = fmt::format("{:05.2f}", std::fabs(v));
    // A value that rounds to zero shows no minus sign.
    if (v < 0.0 && digits != "00.00") return "-" + digits;
    return digits;
}

std::string FormatTwoDigits(int value) {
    // Widened before negating, since the lowest int has no positive counterpart.
    if (value < 0) return "-" + fmt::format("{:02d}", -static_cast<long long>(value));
    return fmt::format("{:02d}", value);
}

std::string FormatShortest(float value) { return fmt::format("{}", value); }

std::string FormatProgress(int done, int needed) { return fmt::format("{}/{}", done, needed); }

namespace {
struct ClockReading {
    int h = 0;       // whole hours
    int minute = 0;  // of that hour
};
ClockReading ReadClock(float timeOfDay) {
    const int h = static_cast<int>(std::floor(timeOfDay));
    // 9.5 gives hour 9 and minute 30.
    return {h, static_cast<int>(std::floor((timeOfDay - static_cast<float>(h)) * 60.f))};
}
}  // namespace

std::string FormatClock(float timeOfDay) {
    const ClockReading c = ReadClock(timeOfDay);
    int hour = c.h % 12;
    if (hour == 0) hour = 12;
    return fmt::format("{:02d}:{:02d} {}", hour, c.minute, c.h > 11 ? "PM" : "AM");
}

int ClockMinute(float timeOfDay) {
    const ClockReading c = ReadClock(timeOfDay);
    return c.h * 60 + c.minute;
}

}  // namespace brass
