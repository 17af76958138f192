#pragma once

// The daily reward offer. The level start asks whether today's reward has been taken.
class DailyRewardsPanel {
 public:
  // True when the day of the month of today's local date is the one stored at the last claim.
  static bool TodayIsClaimed();
};
