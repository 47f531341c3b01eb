#pragma once
// The number formats the player sees.
#include <string>

namespace brass {

/// Money: at least two integer digits and exactly two decimals ("07.50", "100000.00", "-03.50").
std::string FormatMoney(float amount);
/// Day and level numbers: at least two digits ("01", "12", "123").
std::string FormatTwoDigits(int value);
/// The shortest text that reads back to the same float ("12.5", "100", "0.1").
std::string FormatShortest(float value);
/// A progress row: "{done}/{needed}".
std::string FormatProgress(int done, int needed);
/// The HUD clock for a time of day in hours: "09:30 AM", "12:15 AM", "12:00 PM", "11:59 PM".
std::string FormatClock(float timeOfDay);
/// The minute of the day that FormatClock shows for `timeOfDay` (hour × 60 + minute, as it reads them).
int ClockMinute(float timeOfDay);

}  // namespace brass
