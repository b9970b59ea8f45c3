#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "platform/random_generator.hpp"
#include "platform/time_of_day.hpp"
#include "support/fake_platform.hpp"

namespace zantrix {
namespace {

TEST(RandomGenerator, Vectors) {
  RandomGenerator g;
  EXPECT_EQ(g.state, 327680u);
  const float r = g.next();
  EXPECT_EQ(g.state, 11837123u);
  EXPECT_EQ(r, 11837123.0f / 16777216.0f);

  RandomGenerator seeded;
  seeded.seed(43200.0);
  EXPECT_EQ(seeded.state, 0x58E500u);

  RandomGenerator low_byte_kept;
  low_byte_kept.state = 0x1234ABu;
  low_byte_kept.seed(43200.0);
  EXPECT_EQ(low_byte_kept.state, 0x58E5ABu);
}

TEST(RandomGenerator, ChoiceStaysWithin1ToNEvenForTheLargestDraw) {
  const float largest = 16777215.0f / 16777216.0f;
  for (int n : {2, 6, 7, 14, 42}) {
    EXPECT_EQ(choice_from_draw(0.0f, n), 1) << n;
    EXPECT_EQ(choice_from_draw(largest, n), n) << n;
  }
  EXPECT_EQ(choice_from_draw(0.5f, 7), 4);
}

// The move selection draws its start column right after re-seeding from a clock that
// may not have moved: the low byte of the state still walks, so every column comes up.
TEST(RandomGenerator, ReseedingFromAStillClockStillReachesEveryChoice) {
  for (double clock : {0.0, 43200.0, timer_from_seconds(3723.4), timer_from_seconds(86399.99)}) {
    FakePlatform platform;
    platform.clock = clock;
    std::set<int> columns;
    std::set<std::uint32_t> states;
    for (int cycle = 0; cycle < 256; ++cycle) {
      platform.random().seed(platform.timer_seconds());
      columns.insert(platform.random().choose(7));
      states.insert(platform.random().state);
    }
    EXPECT_EQ(columns, (std::set<int>{1, 2, 3, 4, 5, 6, 7})) << clock;
    EXPECT_EQ(states.size(), 256u) << clock;
  }
}

TEST(Timer, MovesInStepsOf1Over18Point2Seconds) {
  const double step = 1.0 / 18.2;
  EXPECT_EQ(timer_from_seconds(0.0), 0.0);
  EXPECT_EQ(timer_from_seconds(0.05), 0.0);
  EXPECT_DOUBLE_EQ(timer_from_seconds(0.055), step);
  EXPECT_DOUBLE_EQ(timer_from_seconds(1.0), 18.0 / 18.2);
  EXPECT_DOUBLE_EQ(timer_from_seconds(86399.999), std::floor(86399.999 * 18.2) / 18.2);
  // Every reading is the start of its own step, and the readings of a sweep through one
  // minute climb by exactly one step at a time.
  double previous = timer_from_seconds(43200.0);
  int steps = 0;
  for (int ms = 1; ms <= 60000; ++ms) {
    const double reading = timer_from_seconds(43200.0 + ms / 1000.0);
    EXPECT_EQ(timer_from_seconds(reading), reading);
    if (reading != previous) {
      EXPECT_NEAR(reading - previous, step, 1e-9);
      ++steps;
    }
    previous = reading;
  }
  EXPECT_EQ(steps, 1092);  // 60 x 18.2
}

TEST(Timer, SystemClockReadsSecondsSinceMidnight) {
  const double now = TimeOfDay{}.now();
  EXPECT_GE(now, 0.0);
  EXPECT_LT(now, 86401.0);
}

TEST(Timer, TimeOfDayFollowsEveryChangeOfTheWholeSecond) {
  // One reader sees the moments in this order, the clock going back as well as forward; a
  // fresh reader per moment converts each from scratch.
  const time_t base = 1'700'000'000;
  const std::vector<timespec> moments{{base, 100},   {base, 900'000'000}, {base + 1, 0},       {base + 1, 5},
                                      {base - 7, 1}, {base + 86'400, 3},  {base + 86'399, 999}};
  TimeOfDay reader;
  for (const timespec& moment : moments)
    EXPECT_EQ(reader.at(moment), TimeOfDay{}.at(moment)) << moment.tv_sec << "." << moment.tv_nsec;
  EXPECT_EQ(TimeOfDay{}.at({base + 1, 250'000'000}) - TimeOfDay{}.at({base + 1, 0}), 0.25);
}

}  // namespace
}  // namespace zantrix
