/*
 * Tests elapsed_seconds on clock readings in hours, minutes, seconds and hundredths, within one
 * day and across midnight.
 */
#include "driver/Vormrun.h"

#include <gtest/gtest.h>

namespace vorm {
namespace {

ClockReading at(int h, int m, int s, int cs) {
    ClockReading c;
    c.hour = h;
    c.minute = m;
    c.second = s;
    c.hundredths = cs;
    return c;
}

TEST(ElapsedSeconds, SameDayAndOnePassageOfMidnight) {
    EXPECT_DOUBLE_EQ(elapsed_seconds(at(10, 0, 0, 0), at(10, 1, 2, 50)), 62.5);
    // From 23:59:59.90 to 00:00:01.05, there are 0.10 s to midnight and 1.05 s after it, giving
    // 1.15.
    EXPECT_DOUBLE_EQ(elapsed_seconds(at(23, 59, 59, 90), at(0, 0, 1, 5)), 1.15);
    EXPECT_DOUBLE_EQ(elapsed_seconds(at(23, 0, 0, 0), at(1, 0, 0, 0)), 7200.0);
    EXPECT_DOUBLE_EQ(elapsed_seconds(at(5, 5, 5, 5), at(5, 5, 5, 5)), 0.0);
}

}  // namespace
}  // namespace vorm
