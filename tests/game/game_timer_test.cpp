#include "data/game_timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "support/test_engine.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::system_clock;
using testing_support::TestEngine;

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

system_clock::time_point At(std::chrono::sys_days day, std::chrono::milliseconds timeOfDay = 0ms) {
  return system_clock::time_point{day} + timeOfDay;
}

// "yyyy-MM-dd HH:mm:ss" of a date-time, for readable tables.
std::string Text(std::chrono::local_seconds t) {
  const auto day = std::chrono::floor<std::chrono::days>(t);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss<std::chrono::seconds> time{t - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

// ---- Formatters ----

TEST(GameTimerFormat, FormatTimeShowsHoursMinutesSecondsWithTwoDigitsEach) {
  struct Case {
    int dur;
    const char* text;
  };
  const Case cases[] = {
      {kIntMin, "00:00:00"}, {-5, "00:00:00"},       {0, "00:00:00"},           {1, "00:00:01"},
      {59, "00:00:59"},      {60, "00:01:00"},       {61, "00:01:01"},          {3599, "00:59:59"},
      {3600, "01:00:00"},    {3661, "01:01:01"},     {86399, "23:59:59"},       {86400, "24:00:00"},
      {100000, "27:46:40"},  {1000000, "277:46:40"}, {kIntMax, "596523:14:07"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameTimer::FormatTime(c.dur), c.text) << c.dur;
}

TEST(GameTimerFormat, FormatTime2DropsWholeHours) {
  struct Case {
    int dur;
    const char* text;
  };
  const Case cases[] = {
      {kIntMin, "00:00"}, {-5, "00:00"},   {0, "00:00"},    {1, "00:01"},    {59, "00:59"},    {60, "01:00"},
      {3599, "59:59"},    {3600, "00:00"}, {3661, "01:01"}, {7325, "02:05"}, {86399, "59:59"}, {kIntMax, "14:07"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameTimer::FormatTime2(c.dur), c.text) << c.dur;
}

TEST(GameTimerFormat, FormatTime3ShowsTheTwoLargestUnitsAndTheShortFormDropsAZeroSecond) {
  struct Case {
    int dur;
    const char* full;
    const char* shortForm;
  };
  const Case cases[] = {
      {kIntMin, "0分0秒", "0分0秒"},
      {-100, "0分0秒", "0分0秒"},
      {0, "0分0秒", "0分0秒"},
      {1, "0分1秒", "0分1秒"},
      {45, "0分45秒", "0分45秒"},
      {59, "0分59秒", "0分59秒"},
      {60, "1分0秒", "1分"},
      {61, "1分1秒", "1分1秒"},
      {3599, "59分59秒", "59分59秒"},
      {3600, "60分0秒", "60分"},  // the upper limit still counts in minutes
      {3601, "1小时0分", "1小时"},
      {3660, "1小时1分", "1小时1分"},
      {7199, "1小时59分", "1小时59分"},
      {7200, "2小时0分", "2小时"},
      {86399, "23小时59分", "23小时59分"},
      {86400, "24小时0分", "24小时"},  // and a whole day still in hours
      {86401, "1天0小时", "1天"},
      {100000, "1天3小时", "1天3小时"},
      {172800, "2天0小时", "2天"},
      {kIntMax, "24855天3小时", "24855天3小时"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dur);
    EXPECT_EQ(GameTimer::FormatTime3(c.dur), c.full);  // the full form is the default
    EXPECT_EQ(GameTimer::FormatTime3(c.dur, false), c.full);
    EXPECT_EQ(GameTimer::FormatTime3(c.dur, true), c.shortForm);
  }
}

TEST(GameTimerFormat, FormatTimeToMinSecFoldsSecondsIntoWholeMinutes) {
  struct Case {
    int min, sec;
    const char* text;
  };
  const Case cases[] = {
      {1, 30, "1分30秒"},
      {1, 60, "2分钟"},
      {0, 125, "2分5秒"},
      {2, -90, "1分钟"},  // -90 / 60 truncates toward zero to -1; negative seconds never show
      {0, -30, "0分钟"},
      {0, 0, "0分钟"},
      {5, 0, "5分钟"},
      {0, 59, "0分59秒"},
      {3, 120, "5分钟"},
      {kIntMax, 60, "2147483648分钟"},  // past what an int holds, without wrapping
      {kIntMax, kIntMax, "2183275041分7秒"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameTimer::FormatTimeToMinSec(c.min, c.sec), c.text) << c.min << ", " << c.sec;
}

// ---- Countdown and clock utilities on a wall clock the test sets ----

class GameTimerTest : public ::testing::Test {
 protected:
  GameTimerTest() { FreshProcess(); }

  // A new engine, as a new run of the game has it, with this test's wall clock in place.
  void FreshProcess() {
    engine.reset();
    engine.emplace();
    engine::WallClock::Use({[this] {
                              ++nowReads;
                              return now;
                            },
                            [this](system_clock::time_point) { return utcOffset; }});
  }
  void Pass(std::chrono::milliseconds d) { now += d; }

  // Starts on a whole second, so each full second passed is one subtracted.
  system_clock::time_point now = At(std::chrono::year{2026} / 12 / 23, 12h);
  std::chrono::seconds utcOffset{0};
  int nowReads = 0;
  // The date cache is timed by the engine's real time since start-up.
  std::optional<TestEngine> engine;
};

TEST_F(GameTimerTest, ANewCountdownRunsWithTheGivenSecondsAndCallback) {
  int calls = 0;
  GameTimer timer(90, [&] { ++calls; });
  EXPECT_EQ(timer.Duration(), 90);
  EXPECT_FALSE(timer.IsCompleted);
  EXPECT_FALSE(timer.UseDeltaTime);
  EXPECT_EQ(timer.TotalDuring, 1);
  ASSERT_TRUE(timer.OverCallBack);
  EXPECT_EQ(timer.GetTimeString(), "00:01:30");
  EXPECT_EQ(timer.GetTimeString2(), "01:30");
  EXPECT_EQ(calls, 0);
}

TEST_F(GameTimerTest, CountsDownWholeSecondsOfTheWallClock) {
  struct Step {
    std::chrono::milliseconds pass;
    int duration;
  };
  // Seconds are whole seconds of the clock: a part of a second never subtracts, and the seconds
  // between updates are subtracted together however long the gap.
  const Step steps[] = {
      {0ms, 10}, {400ms, 10}, {600ms, 9}, {999ms, 9}, {1ms, 8}, {3000ms, 5}, {500ms, 5}, {2600ms, 2},
  };
  GameTimer timer(10, nullptr);
  for (const Step& s : steps) {
    Pass(s.pass);
    timer.Update();
    EXPECT_EQ(timer.Duration(), s.duration) << "after " << s.pass.count() << " ms";
    EXPECT_FALSE(timer.IsCompleted);
  }
  EXPECT_EQ(timer.GetTimeString(), "00:00:02");
}

TEST_F(GameTimerTest, TheSecondsCountFromTheWallClocksOwnSecondBoundaries) {
  now += 700ms;
  GameTimer timer(10, nullptr);
  Pass(300ms);  // the clock reaches the next whole second
  timer.Update();
  EXPECT_EQ(timer.Duration(), 9);
}

TEST_F(GameTimerTest, CallsBackExactlyOnceWhenNothingIsLeft) {
  struct Case {
    int during;
    std::chrono::milliseconds gap;  // between updates
  };
  const Case cases[] = {
      {3, 1000ms},   // second by second
      {3, 10000ms},  // overshoot in one gap: the remainder stops at 0
      {0, 0ms},      // nothing to count: completes on the first update, even in the same second
      {-5, 0ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.during);
    int calls = 0;
    GameTimer timer(c.during, [&] { ++calls; });
    for (int update = 0; update < 6; ++update) {
      Pass(c.gap);
      timer.Update();
      EXPECT_GE(timer.Duration(), 0);
    }
    EXPECT_TRUE(timer.IsCompleted);
    EXPECT_EQ(timer.Duration(), 0);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(GameTimerTest, CompletesOnTheUpdateThatFindsNothingLeft) {
  int calls = 0;
  GameTimer timer(2, [&] { ++calls; });
  Pass(1s);
  timer.Update();
  EXPECT_EQ(timer.Duration(), 1);
  Pass(1s);
  timer.Update();
  EXPECT_TRUE(timer.IsCompleted);
  EXPECT_EQ(calls, 1);
}

TEST_F(GameTimerTest, AMissingCallbackIsSkipped) {
  GameTimer timer(1, nullptr);
  Pass(1s);
  timer.Update();
  EXPECT_TRUE(timer.IsCompleted);
  timer.Over();
  EXPECT_TRUE(timer.IsCompleted);
}

TEST_F(GameTimerTest, TimeWithoutAnUpdateIsOwedInFullUnlessUseDeltaTimeCapsIt) {
  struct Case {
    const char* what;
    bool paused;
    std::chrono::seconds gap;
    bool useDeltaTime;
    int duration;  // after the first update once the gap is over
  };
  const Case cases[] = {
      {"paused 5 s", true, 5s, false, 95},
      {"paused 5 s, capped", true, 5s, true, 99},
      {"suspended an hour", false, 3600s, false, 0},
      {"suspended an hour, capped", false, 3600s, true, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int calls = 0;
    GameTimer timer(100, [&] { ++calls; });
    timer.UseDeltaTime = c.useDeltaTime;
    GameTimer::IsPause = c.paused;
    // Updates while paused change nothing; a suspended app makes none.
    for (auto passed = 0s; passed < c.gap; passed += 1s) {
      Pass(1s);
      if (c.paused) timer.Update();
      EXPECT_EQ(timer.Duration(), 100);
    }
    GameTimer::IsPause = false;
    timer.Update();
    EXPECT_EQ(timer.Duration(), c.duration);
    EXPECT_EQ(timer.IsCompleted, c.duration == 0);
    EXPECT_EQ(calls, c.duration == 0 ? 1 : 0);
    // The dropped time is gone for good: the next second costs one second.
    Pass(1s);
    timer.Update();
    EXPECT_EQ(timer.Duration(), std::max(c.duration - 1, 0));
  }
}

TEST_F(GameTimerTest, ThePauseSwitchHoldsEveryCountdownStill) {
  GameTimer first(10, nullptr);
  GameTimer second(20, nullptr);
  GameTimer::IsPause = true;
  Pass(3s);
  first.Update();
  second.Update();
  EXPECT_EQ(first.Duration(), 10);
  EXPECT_EQ(second.Duration(), 20);
  GameTimer::IsPause = false;
  first.Update();
  second.Update();
  EXPECT_EQ(first.Duration(), 7);
  EXPECT_EQ(second.Duration(), 17);
}

TEST_F(GameTimerTest, AClockSetBackStandsTheCountdownStillUntilItCatchesUp) {
  GameTimer timer(10, nullptr);
  Pass(-3600s);
  timer.Update();
  EXPECT_EQ(timer.Duration(), 10);
  Pass(3599s);  // one second short of where it was
  timer.Update();
  EXPECT_EQ(timer.Duration(), 10);
  Pass(2s);
  timer.Update();
  EXPECT_EQ(timer.Duration(), 9);
}

TEST_F(GameTimerTest, AddTimeLengthensOrShortensARunningCountdown) {
  int calls = 0;
  GameTimer timer(10, [&] { ++calls; });
  timer.AddTime(5);
  EXPECT_EQ(timer.Duration(), 15);
  timer.AddTime(-3);
  EXPECT_EQ(timer.Duration(), 12);
  // Shortened past the end: reads 0 at once, but completes on the next update, in the same second.
  timer.AddTime(-1000);
  EXPECT_EQ(timer.Duration(), 0);
  EXPECT_EQ(timer.GetTimeString(), "00:00:00");
  EXPECT_EQ(timer.GetTimeString2(), "00:00");
  EXPECT_FALSE(timer.IsCompleted);
  timer.Update();
  EXPECT_TRUE(timer.IsCompleted);
  EXPECT_EQ(calls, 1);
  // Once completed, added time is ignored.
  timer.AddTime(30);
  EXPECT_EQ(timer.Duration(), 0);
  Pass(1s);
  timer.Update();
  EXPECT_TRUE(timer.IsCompleted);
  EXPECT_EQ(calls, 1);
}

TEST_F(GameTimerTest, DurationHoldsMoreThanAnIntWithoutWrapping) {
  GameTimer timer(kIntMax, nullptr);
  timer.AddTime(kIntMax);
  EXPECT_EQ(timer.Duration(), kIntMax);
  timer.AddTime(-kIntMax);
  timer.AddTime(-1);
  EXPECT_EQ(timer.Duration(), kIntMax - 1);  // the seconds above an int were kept, not cut off
}

TEST_F(GameTimerTest, ResetRunsAgainFromNowKeepingTheCallbackAndTheCap) {
  int calls = 0;
  GameTimer timer(1, [&] { ++calls; });
  timer.UseDeltaTime = true;
  Pass(1s);
  timer.Update();
  ASSERT_TRUE(timer.IsCompleted);
  Pass(1min);
  timer.Reset(5);
  EXPECT_FALSE(timer.IsCompleted);
  EXPECT_EQ(timer.Duration(), 5);
  EXPECT_TRUE(timer.UseDeltaTime);
  timer.Update();  // counts from the reset, not from the last subtraction a minute ago
  EXPECT_EQ(timer.Duration(), 5);
  Pass(3s);
  timer.Update();
  EXPECT_EQ(timer.Duration(), 4);  // still capped
  for (int i = 0; i < 4; ++i) {
    Pass(1s);
    timer.Update();
  }
  EXPECT_TRUE(timer.IsCompleted);
  EXPECT_EQ(calls, 2);
}

TEST_F(GameTimerTest, OverEndsNowKeepingTheSecondsAndCallsBackEachTime) {
  int calls = 0;
  GameTimer timer(8, [&] { ++calls; });
  timer.Over();
  EXPECT_TRUE(timer.IsCompleted);
  EXPECT_EQ(timer.Duration(), 8);
  EXPECT_EQ(calls, 1);
  Pass(5s);
  timer.Update();  // completed: the clock no longer counts
  EXPECT_EQ(timer.Duration(), 8);
  EXPECT_EQ(calls, 1);
  timer.Over();  // no guard against a second end
  EXPECT_EQ(calls, 2);
}

TEST_F(GameTimerTest, TheCallbackMayRestartOrDestroyItsOwnCountdown) {
  int laps = 0;
  GameTimer repeating(2, nullptr);
  repeating.OverCallBack = [&] {
    ++laps;
    repeating.Reset(2);
  };
  for (int i = 0; i < 6; ++i) {
    Pass(1s);
    repeating.Update();
  }
  EXPECT_EQ(laps, 3);
  EXPECT_FALSE(repeating.IsCompleted);

  int calls = 0;
  auto owned = std::make_unique<GameTimer>(1, nullptr);
  owned->OverCallBack = [&] {
    owned.reset();
    ++calls;  // still safe: the running callback is not the one just destroyed
  };
  Pass(1s);
  owned->Update();
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(calls, 1);
}

TEST_F(GameTimerTest, TheCountdownKeepsCountingPastTheEndOf32BitTimestamps) {
  now = At(std::chrono::year{2038} / 1 / 19, 3h + 14min + 5s);
  int calls = 0;
  GameTimer timer(5, [&] { ++calls; });
  for (int i = 0; i < 4; ++i) {
    Pass(1s);
    timer.Update();
  }
  EXPECT_EQ(GameTimer::From1970Timestamp(), kIntMax);  // 2038-01-19 03:14:09 no longer fits
  EXPECT_EQ(timer.Duration(), 1);
  Pass(1s);
  timer.Update();
  EXPECT_TRUE(timer.IsCompleted);
  EXPECT_EQ(calls, 1);
}

TEST_F(GameTimerTest, From1970TimestampIsTheUnixTimeTruncatedToA32BitSecond) {
  using std::chrono::year;
  struct Case {
    system_clock::time_point at;
    int timestamp;
  };
  const std::chrono::sys_days epoch = year{1970} / 1 / 1;
  const Case cases[] = {
      {At(epoch), 0},
      {At(epoch, 999ms), 0},
      {At(epoch) - 1500ms, -1},  // toward zero, not down
      {At(year{2001} / 9 / 9, 1h + 46min + 40s + 500ms), 1000000000},
      {At(year{2026} / 12 / 23, 12h), 1798027200},
      {At(year{2038} / 1 / 19, 3h + 14min + 7s), kIntMax},
      {At(year{2038} / 1 / 19, 3h + 14min + 8s), kIntMax},  // past the range: held at its end
      {At(year{2100} / 1 / 1), kIntMax},
      {At(year{1901} / 12 / 13, 20h + 45min + 52s), kIntMin},
      {At(year{1901} / 12 / 13, 20h + 45min + 51s), kIntMin},
  };
  for (const Case& c : cases) {
    now = c.at;
    EXPECT_EQ(GameTimer::From1970Timestamp(), c.timestamp)
        << Text(std::chrono::local_seconds{std::chrono::floor<std::chrono::seconds>(c.at.time_since_epoch())});
  }
}

TEST_F(GameTimerTest, GetDateTimeSecondsIsTheUtcWallTimeOfATimestamp) {
  struct Case {
    long long timestamp;
    const char* dateTime;
  };
  const Case cases[] = {
      {1000000000, "2001-09-09 01:46:40"},
      {0, "1970-01-01 00:00:00"},
      {-1, "1969-12-31 23:59:59"},
      {kIntMax, "2038-01-19 03:14:07"},
      {4102444800, "2100-01-01 00:00:00"},  // beyond 32 bits
      {951782400, "2000-02-29 00:00:00"},
      // The range a date-time holds; farther timestamps are held at its ends.
      {253402300799, "9999-12-31 23:59:59"},
      {253402300800, "9999-12-31 23:59:59"},
      {std::numeric_limits<long long>::max(), "9999-12-31 23:59:59"},
      {-62135596800, "0001-01-01 00:00:00"},
      {-62135596801, "0001-01-01 00:00:00"},
      {std::numeric_limits<long long>::min(), "0001-01-01 00:00:00"},
  };
  utcOffset = 8h;  // the device's zone plays no part
  for (const Case& c : cases) EXPECT_EQ(Text(GameTimer::GetDateTimeSeconds(c.timestamp)), c.dateTime) << c.timestamp;
  EXPECT_EQ(nowReads, 0);
}

TEST_F(GameTimerTest, ATimestampComesBackAsTheUtcWallTimeOfItsSecond) {
  now = At(std::chrono::year{2026} / 12 / 23, 23h + 59min + 58s + 750ms);
  utcOffset = -5h;
  EXPECT_EQ(Text(GameTimer::GetDateTimeSeconds(GameTimer::From1970Timestamp())), "2026-12-23 23:59:58");
}

class GameTimerDateTest : public GameTimerTest {};

TEST_F(GameTimerDateTest, TodayIsTheLocalDateOfTheDevicesZone) {
  using std::chrono::year;
  struct Case {
    system_clock::time_point at;
    std::chrono::seconds utcOffset;
    const char* date;
  };
  const Case cases[] = {
      {At(year{2026} / 12 / 23, 12h), 0s, "2026-12-23"},
      {At(year{2026} / 12 / 23, 23h + 30min), 1h, "2026-12-24"},  // already tomorrow east of UTC
      {At(year{2026} / 1 / 1, 30min), -5h, "2025-12-31"},         // still last year west of it
      {At(year{2026} / 3 / 5, 9h), 0s, "2026-03-05"},
      {At(year{2024} / 2 / 28, 20h), 5h + 30min, "2024-02-29"},
      {At(year{1969} / 12 / 31, 23h + 59min + 59s + 500ms), 0s, "1969-12-31"},
  };
  for (const Case& c : cases) {
    FreshProcess();
    now = c.at;
    utcOffset = c.utcOffset;
    EXPECT_EQ(GameTimer::GetTodayDateString(), c.date);
  }
}

TEST_F(GameTimerDateTest, TheDateTextIsKeptForAMinuteOfRealTime) {
  engine::Time::SetTimeScale(0);  // a paused game: real time runs on regardless
  now = At(std::chrono::year{2026} / 12 / 23, 23h + 59min + 30s);
  const std::string& first = GameTimer::GetTodayDateString();
  EXPECT_EQ(first, "2026-12-23");
  EXPECT_EQ(nowReads, 1);

  // Each step passes the same time on the engine's real-time clock and the wall clock. Past
  // midnight the old text stays, with the clock unread, until more than a minute has passed.
  struct Step {
    float realSeconds;
    const char* date;
    int nowReads;
  };
  const Step steps[] = {
      {40, "2026-12-23", 1},
      {20, "2026-12-23", 1},    // exactly 60 seconds: still kept
      {0.5f, "2026-12-24", 2},  // made again
      {59, "2026-12-24", 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.date);
    engine->Step(1, s.realSeconds);
    Pass(std::chrono::milliseconds{static_cast<long long>(s.realSeconds * 1000)});
    const std::string& date = GameTimer::GetTodayDateString();
    EXPECT_EQ(date, s.date);
    EXPECT_EQ(nowReads, s.nowReads);
    EXPECT_EQ(&date, &first);  // one cached string, handed out by reference
  }
}

}  // namespace
