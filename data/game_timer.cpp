#include "data/game_timer.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "engine/core/time.h"
#include "engine/core/wall_clock.h"

namespace {

using std::chrono::days;
using std::chrono::seconds;
using std::chrono::system_clock;

constexpr int kMinute = 60;
constexpr int kHour = 3600;
constexpr int kDay = 86400;
// Real time a cached date text is trusted for.
constexpr double kDateCacheSeconds = 60;

// The range a date-time can hold, as Unix seconds.
constexpr long long kFirstDateTime =
    std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1}.time_since_epoch() / seconds{1};
constexpr long long kLastDateTime =
    (std::chrono::sys_days{std::chrono::year{9999} / std::chrono::December / 31} + days{1} - seconds{1})
        .time_since_epoch() /
    seconds{1};

// Decimal text of at least `width` digits, with leading zeros.
std::string Padded(long long value, size_t width) {
  std::string digits = std::to_string(value);
  return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
}

std::string TwoDigits(long long value) { return Padded(value, 2); }

}  // namespace

GameTimer::GameTimer(int during, std::function<void()> callBack) {
  TotalDuring = 1;
  Reset(during);
  OverCallBack = std::move(callBack);
}

int GameTimer::Duration() const {
  if (_duration <= 0) return 0;
  // AddTime can raise the remaining seconds past what an int holds; report the most it can.
  return static_cast<int>(std::min<long long>(_duration, std::numeric_limits<int>::max()));
}

void GameTimer::Reset(int during) {
  _currentTime = NowSeconds();
  _tempTime = 0;
  _duration = during;
  IsCompleted = false;
}

void GameTimer::AddTime(int time) {
  if (IsCompleted) return;
  _duration += time;
}

void GameTimer::Update() {
  if (IsPause || IsCompleted) return;
  const long long now = NowSeconds();
  _tempTime = now;
  long long step = now - _currentTime;
  if (UseDeltaTime && step > 1) step = 1;
  _cha = step;
  // Only a real subtraction moves _currentTime, so paused or suspended time is owed to the next
  // update, and a clock set back stands the countdown still until it catches up.
  if (step >= 1) {
    _duration -= step;
    _currentTime = now;
  }
  // Checked on every update: a countdown shortened to nothing ends without waiting a second.
  if (_duration <= 0) {
    _duration = 0;
    IsCompleted = true;
    CallOverCallBack();
  }
}

void GameTimer::Over() {
  IsCompleted = true;
  CallOverCallBack();
}

void GameTimer::CallOverCallBack() {
  // A copy: the callback may reset, replace or destroy this countdown while it runs.
  const std::function<void()> callBack = OverCallBack;
  if (callBack) callBack();
}

std::string GameTimer::GetTimeString() const { return FormatTime(Duration()); }

std::string GameTimer::GetTimeString2() const { return FormatTime2(Duration()); }

std::string GameTimer::FormatTime(int dur) {
  if (dur <= 0) return "00:00:00";
  return TwoDigits(dur / kHour) + ":" + TwoDigits(dur % kHour / kMinute) + ":" + TwoDigits(dur % kMinute);
}

std::string GameTimer::FormatTime2(int dur) {
  if (dur <= 0) return "00:00";
  return TwoDigits(dur % kHour / kMinute) + ":" + TwoDigits(dur % kMinute);
}

std::string GameTimer::FormatTime3(int dur, bool isShort) {
  if (dur <= 0) return "0分0秒";
  struct Units {
    int first;
    const char* firstUnit;
    int second;
    const char* secondUnit;
  };
  // A range's upper limit belongs to it: 3600 is still minutes, 86400 still hours.
  const Units units = dur <= kHour  ? Units{dur / kMinute, "分", dur % kMinute, "秒"}
                      : dur <= kDay ? Units{dur / kHour, "小时", dur % kHour / kMinute, "分"}
                                    : Units{dur / kDay, "天", dur % kDay / kHour, "小时"};
  std::string text = std::to_string(units.first) + units.firstUnit;
  if (isShort && units.second == 0) return text;
  return text + std::to_string(units.second) + units.secondUnit;
}

std::string GameTimer::FormatTimeToMinSec(int min, int sec) {
  // Summed in 64 bits: the folded minutes can pass what an int holds.
  const long long minutes = static_cast<long long>(min) + sec / kMinute;
  if (sec > 0 && sec % kMinute != 0) return std::to_string(minutes) + "分" + std::to_string(sec % kMinute) + "秒";
  return std::to_string(minutes) + "分钟";
}

int GameTimer::From1970Timestamp() {
  return static_cast<int>(
      std::clamp<long long>(NowSeconds(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::chrono::local_seconds GameTimer::GetDateTimeSeconds(long long timestamp) {
  return std::chrono::local_seconds{seconds{std::clamp(timestamp, kFirstDateTime, kLastDateTime)}};
}

const std::string& GameTimer::GetTodayDateString() {
  Shared& shared = engine::EngineState::Current<Shared>();
  const double realtime = engine::Time::RealtimeSinceStartup();
  if (shared.todayDate && realtime - shared.todayDateMadeAt <= kDateCacheSeconds) return *shared.todayDate;
  shared.todayDateMadeAt = realtime;
  const std::chrono::year_month_day date = engine::WallClock::Today();
  shared.todayDate = Padded(static_cast<int>(date.year()), 4) + "-" + TwoDigits(static_cast<unsigned>(date.month())) +
                     "-" + TwoDigits(static_cast<unsigned>(date.day()));
  return *shared.todayDate;
}

long long GameTimer::NowSeconds() { return std::chrono::duration_cast<seconds>(Now().time_since_epoch()).count(); }

system_clock::time_point GameTimer::Now() { return engine::WallClock::Now(); }
