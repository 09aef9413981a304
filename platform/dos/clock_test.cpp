/*
 * Checks that a ScopedClock swaps the clock and puts the old one back, that FakeClock wraps at
 * midnight, and that the system clock's readings lie in range.
 */
#include "platform/dos/clock.h"

#include <gtest/gtest.h>

namespace zeb {
namespace {

TEST(ClockTest, ScopedClockStandsInAndStepsBack) {
  Clock* system = &TheClock();
  FakeClock fake({23, 59, 58}, {1990, 3, 5});
  {
    ScopedClock use(fake);
    EXPECT_EQ(&TheClock(), &fake);
    EXPECT_EQ(TheClock().Date().day, 5);
  }
  EXPECT_EQ(&TheClock(), system);
}

TEST(ClockTest, FakeClockWrapsAtMidnight) {
  FakeClock fake({23, 59, 58}, {}, 2);
  // 23:59:58 is 86398; the step of 2 makes 86400, which wraps to 0.
  fake.Pause();
  const TimeOfDay t = fake.Time();
  EXPECT_EQ(SecondsOfDay(t), 0);
  // 3661 is 3600 + 60 + 1, so each field shows 1; Advance does not count as a pause.
  fake.Advance(3661);
  EXPECT_EQ(fake.Time().hours, 1);
  EXPECT_EQ(fake.Time().minutes, 1);
  EXPECT_EQ(fake.Time().seconds, 1);
  EXPECT_EQ(fake.Pauses(), 1);
}

TEST(ClockTest, SystemClockGivesAPlausibleReading) {
  const TimeOfDay t = TheClock().Time();
  EXPECT_GE(SecondsOfDay(t), 0);
  EXPECT_LT(SecondsOfDay(t), 24 * 3600);
  const CalendarDate d = TheClock().Date();
  EXPECT_GE(d.month, 1);
  EXPECT_LE(d.month, 12);
}

}  // namespace
}  // namespace zeb
