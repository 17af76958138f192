#pragma once
#include <chrono>
#include <functional>

namespace engine {

// The date and time of day as the device knows them, for everything that counts days or stamps
// a moment (the daily gift, first-run stamps, wall-clock countdowns). Read only through here, so
// a test or a tool that plays many games chooses the date instead of inheriting the machine's.
// Each engine has its own clock; a new engine reads the device until told otherwise.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  struct Source {
    // An empty member stands for the device's own: the system clock and the device's time zone.
    std::function<TimePoint()> now;
    // The time zone's distance from UTC at an instant, daylight saving included.
    std::function<std::chrono::seconds(TimePoint)> utcOffset;
  };

  static TimePoint Now();
  static std::chrono::seconds UtcOffset(TimePoint at);
  // The local calendar date now.
  static std::chrono::year_month_day Today();

  static void Use(Source source);
  // A clock that reads `start` (in a zone `utcOffset` from UTC) when the engine started and then
  // moves on with the engine's real time since start-up, frame by frame: the same readings on
  // every run with the same frames.
  static void StartAt(std::chrono::sys_seconds start, std::chrono::seconds utcOffset = std::chrono::seconds{0});
};

}  // namespace engine
