/*
 * Calls the text formatters for money, day numbers, floats, progress and the HUD clock with edge
 * values and compares the exact strings.
 */
#include <gtest/gtest.h>

#include "game/core/Formats.h"

namespace brass {
namespace {

// The sign stands before the padded digits, so -3.5 gives "-03.50". A value that rounds to zero
// loses its sign: -0.001 gives "00.00".
TEST(Formats, MoneyHasTwoIntegerDigitsAndTwoDecimals) {
    const struct {
        float v;
        const char* want;
    } cases[] = {{7.5f, "07.50"}, {0.f, "00.00"},         {100000.f, "100000.00"}, {-3.5f, "-03.50"},
                 {5.f, "05.00"},  {1234.567f, "1234.57"}, {-0.001f, "00.00"}};
    for (const auto& c : cases) EXPECT_EQ(FormatMoney(c.v), c.want) << c.v;
}

TEST(Formats, DayNumbersShortestFloatsAndProgress) {
    EXPECT_EQ(FormatTwoDigits(7), "07");
    EXPECT_EQ(FormatTwoDigits(123), "123");
    EXPECT_EQ(FormatShortest(12.5f), "12.5");
    EXPECT_EQ(FormatShortest(100.f), "100");
    EXPECT_EQ(FormatShortest(0.1f), "0.1");
    EXPECT_EQ(FormatProgress(3, 10), "3/10");
}

// Hours 0 and 12 both show as 12, told apart by AM and PM. The fraction becomes minutes: 0.25 is
// 15, and 0.99 is 59.4, shown as 59.
TEST(Formats, HudClock) {
    const struct {
        float t;
        const char* want;
    } cases[] = {{9.5f, "09:30 AM"},   {0.25f, "12:15 AM"},  {12.f, "12:00 PM"},
                 {23.99f, "11:59 PM"}, {11.99f, "11:59 AM"}, {18.f, "06:00 PM"}};
    for (const auto& c : cases) EXPECT_EQ(FormatClock(c.t), c.want) << c.t;
}

}  // namespace
}  // namespace brass
