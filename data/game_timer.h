#pragma once
#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/state_field.h"

// Three small facilities around wall-clock time:
//  - a countdown object of whole seconds of wall-clock time, held still by one switch shared by
//    every countdown, with an optional cap on how much a late update catches up;
//  - the texts a number of seconds is shown as, in digits (01:02:03) and in Chinese units
//    (1小时2分);
//  - clock readings: the Unix time in seconds, a timestamp back as a date-time, today's local date,
//    all from the engine's wall clock.
//
// The countdown reads the wall clock rather than the frame clocks on purpose: time that passes
// while the app is suspended still counts (unless UseDeltaTime caps it).
class GameTimer {
  struct Shared {
    bool isPause = false;
    std::optional<std::string> todayDate;
    // Real time since start-up, in seconds, at which todayDate was made.
    double todayDateMadeAt = 0;
  };

 public:
  // While true, no countdown object advances. One switch for every countdown of the engine.
  static inline engine::StateField<Shared, bool, &Shared::isPause> IsPause;
  // When true, one update subtracts at most 1 second, so a long gap (a suspended app) is dropped.
  bool UseDeltaTime = false;
  // Called when the countdown completes; may be empty.
  std::function<void()> OverCallBack;

 private:
  long long _duration = 0;     // remaining seconds
  long long _currentTime = 0;  // the moment up to which _duration is current
  long long _tempTime = 0;     // the timestamp read by the latest update
  long long _cha = 0;          // seconds subtracted by the latest update, after the cap

 public:
  bool IsCompleted = false;
  long long TotalDuring = 1;

  // A running countdown of `during` seconds from now.
  GameTimer(int during, std::function<void()> callBack);

  // The remaining seconds, never below 0.
  int Duration() const;

  // Runs again with `during` seconds from now; the callback and UseDeltaTime stay.
  void Reset(int during);
  // Adds seconds (negative values shorten); does nothing once completed.
  void AddTime(int time);
  // Subtracts the whole wall-clock seconds since the last subtraction; the owner calls it
  // repeatedly. Completes the countdown once nothing is left.
  void Update();
  // Ends now, keeping the remaining seconds; calls the callback even when already completed.
  void Over();

  std::string GetTimeString() const;   // FormatTime(Duration())
  std::string GetTimeString2() const;  // FormatTime2(Duration())

  // "hh:mm:ss", each field at least two digits; hours grow past two digits. "00:00:00" for 0 or
  // less.
  static std::string FormatTime(int dur);
  // "mm:ss" of the part below a whole hour. "00:00" for 0 or less.
  static std::string FormatTime2(int dur);
  // The two largest units: minutes and seconds up to an hour, hours and minutes up to a day, days
  // and hours beyond. The short form leaves out a second value of 0.
  static std::string FormatTime3(int dur, bool isShort = false);
  // Minutes and seconds with the seconds folded into whole minutes, or whole minutes alone.
  static std::string FormatTimeToMinSec(int min, int sec);

  // The current Unix time in seconds, truncated toward zero. Outside the 32-bit range (after
  // 2038-01-19 03:14:07 UTC, before 1901-12-13 20:45:52 UTC) it holds at the nearest end rather
  // than wrapping, so a stamp taken then is never taken for one from a century away.
  static int From1970Timestamp();
  // The wall time `timestamp` seconds after 1970-01-01 00:00:00, with no time-zone conversion:
  // the UTC wall time, tied to no zone. Held to 0001-01-01 00:00:00 .. 9999-12-31 23:59:59.
  static std::chrono::local_seconds GetDateTimeSeconds(long long timestamp);
  // Today's local date as "yyyy-MM-dd". The text is made again only once more than 60 seconds of
  // real time have passed since it was made, so just after midnight it can lag by up to a minute.
  static const std::string& GetTodayDateString();

 private:
  // The current Unix time in seconds, truncated toward zero, in 64 bits: the countdown keeps
  // counting past 2038, where From1970Timestamp holds still.
  static long long NowSeconds();
  static std::chrono::system_clock::time_point Now();
  void CallOverCallBack();
};
