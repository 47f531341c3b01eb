#include "game/core/Formats.h"

#include <fmt/format.h>

#include <cmath>

namespace brass {

std::string FormatMoney(float amount) {
    const double v = static_cast<double>(amount);
    std::string digits = fmt::format("{:05.2f}", std::fabs(v));
    // A value that rounds to zero shows no minus sign.
    if (v < 0.0 && digits != "00.00") return "-" + digits;
    return digits;
}

std::string FormatTwoDigits(int value) {
    if (value < 0) return "-" + fmt::format("{:02d}", -static_cast<long long>(value));
    return fmt::format("{:02d}", value);
}

std::string FormatShortest(float value) { return fmt::format("{}", value); }

std::string FormatProgress(int done, int needed) { return fmt::format("{}/{}", done, needed); }

std::string FormatClock(float timeOfDay) {
    const int h = static_cast<int>(std::floor(timeOfDay));
    int hour = h % 12;
    if (hour == 0) hour = 12;
    const int minute = static_cast<int>(std::floor((timeOfDay - static_cast<float>(h)) * 60.f));
    return fmt::format("{:02d}:{:02d} {}", hour, minute, h > 11 ? "PM" : "AM");
}

}  // namespace brass
