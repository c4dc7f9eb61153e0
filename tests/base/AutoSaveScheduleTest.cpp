// When the window writes its automatic copy: minutes after the work became unsaved, then every
// `minutes` while it stays so, never with 0.
#include <gtest/gtest.h>

#include <vector>

#include "base/AutoSaveSchedule.h"

namespace {

constexpr qint64 kMinute = 60000;

struct Tick {
  qint64 at;     // ms
  bool unsaved;  // the work at that moment
  bool due;      // expected
};

struct ScheduleCase {
  const char* name;
  int minutes;
  std::vector<Tick> ticks;
};

class AutoSaveScheduleCases : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(AutoSaveScheduleCases, DueAtTheRightTicks) {
  const ScheduleCase& c = GetParam();
  AutoSaveSchedule schedule(c.minutes);
  for (const Tick& t : c.ticks) {
    const bool due = schedule.due(t.at, t.unsaved);
    EXPECT_EQ(due, t.due) << "at " << t.at;
    if (due) schedule.written(t.at);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoSaveScheduleCases,
    ::testing::Values(
        ScheduleCase{"NothingUnsavedNothingDue", 1, {{0, false, false}, {10 * kMinute, false, false}}},
        ScheduleCase{"MinutesAfterTheWorkBecameUnsaved",
                     5,
                     {{0, false, false}, {kMinute, true, false}, {5 * kMinute, true, false}, {6 * kMinute, true, true}}},
        ScheduleCase{"ThenEveryMinutesWhileUnsaved",
                     1,
                     {{0, true, false}, {kMinute, true, true}, {kMinute + 5000, true, false}, {2 * kMinute, true, true}}},
        ScheduleCase{"SavedWorkStartsAfresh",
                     1,
                     {{0, true, false}, {50000, false, false}, {70000, true, false}, {130000, true, true}}},
        ScheduleCase{"ZeroMinutesNeverWrites", 0, {{0, true, false}, {1000 * kMinute, true, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoSaveSchedule, ShorterMinutesTakeEffectAtOnce) {
  AutoSaveSchedule schedule(0);
  EXPECT_FALSE(schedule.due(0, true));
  EXPECT_FALSE(schedule.due(10 * kMinute, true));
  // Switched on after ten unsaved minutes: the copy is overdue.
  schedule.setMinutes(5);
  EXPECT_TRUE(schedule.due(10 * kMinute + 5000, true));
  schedule.setMinutes(-3);
  EXPECT_EQ(schedule.minutes(), 0);
}

}  // namespace
