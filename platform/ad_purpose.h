#pragma once
#include <string>
#include <vector>

// What an ad is for, in the player's words. Placements are names for the ad network and the
// statistics ("AdSettleDouble", "AddBomb"); a person watching needs to read what the video buys
// them, or why a break came.
class AdPurpose {
 public:
  // The line shown under the ad's title; a placement the table does not know gets a plain line
  // of its kind, never the placement's own name.
  static std::string For(const std::string& placement, bool rewarded);
  // Every line For can give.
  static std::vector<std::string> Lines();

  static constexpr const char* kUnknownVideo = "Watch to earn a reward";
  static constexpr const char* kUnknownBreak = "A short break";
};
