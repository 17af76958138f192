#include "engine/core/wall_clock.h"

#include <ctime>
#include <utility>

#include "engine/core/engine_state.h"
#include "engine/core/time.h"

namespace engine {
namespace {

using std::chrono::seconds;

struct ClockSource {
  WallClock::Source source;
};

WallClock::Source& S() { return EngineState::Current<ClockSource>().source; }

// The device's offset from UTC, read as the distance between its local wall time and the UTC
// wall time of the same second.
seconds DeviceUtcOffset(WallClock::TimePoint at) {
  const auto whole = std::chrono::floor<seconds>(at);
  const std::time_t t = static_cast<std::time_t>(whole.time_since_epoch().count());
  std::tm local{};
  if (!localtime_r(&t, &local)) return seconds{0};
  const std::chrono::year_month_day date{std::chrono::year{local.tm_year + 1900},
                                         std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                         std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
  const auto localAsUtc = std::chrono::sys_days{date} + std::chrono::hours{local.tm_hour} +
                          std::chrono::minutes{local.tm_min} + seconds{local.tm_sec};
  return localAsUtc - whole;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
  const Source& s = S();
  return s.now ? s.now() : std::chrono::system_clock::now();
}

seconds WallClock::UtcOffset(TimePoint at) {
  const Source& s = S();
  return s.utcOffset ? s.utcOffset(at) : DeviceUtcOffset(at);
}

std::chrono::year_month_day WallClock::Today() {
  const TimePoint now = Now();
  return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(now + UtcOffset(now))};
}

void WallClock::Use(Source source) { S() = std::move(source); }

void WallClock::StartAt(std::chrono::sys_seconds start, seconds utcOffset) {
  const double startedAt = Time::RealtimeSinceStartup();
  Use({[start, startedAt] {
         const auto since = std::chrono::duration<double>(Time::RealtimeSinceStartup() - startedAt);
         return TimePoint{start} + std::chrono::duration_cast<TimePoint::duration>(since);
       },
       [utcOffset](TimePoint) { return utcOffset; }});
}

}  // namespace engine
