#include "screens/daily_rewards_panel.h"

#include <ctime>

#include "engine/store/prefs.h"

bool DailyRewardsPanel::TodayIsClaimed() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // No day of the month is 0, so a store without a claim reads as not claimed.
  return engine::Prefs::GetInt("claimday", 0) == local.tm_mday;
}
