#include "platform/ad_purpose.h"

#include <iterator>

namespace {

struct Words {
  const char* placement;
  const char* line;
};

// Every placement the game asks the host for, with what the player gets from it.
constexpr Words kWords[] = {
    {"AdSettleDouble", "Watch to double your coins"}, {"AdRevive", "Watch for 60 more seconds"},
    {"AdAddHole", "Watch to open this hole"},         {"AddScrew", "Watch to get a free screw tool"},
    {"AddBomb", "Watch to get a free bomb"},          {"AdDailyRewards", "Watch to double today's reward"},
    {"AdStart", "A short break before the level"},    {"AdEnd", "A short break after your win"},
    {"AdFail", "A short break before you try again"},
};

}  // namespace

std::string AdPurpose::For(const std::string& placement, bool rewarded) {
  for (const Words& w : kWords)
    if (placement == w.placement) return w.line;
  return rewarded ? kUnknownVideo : kUnknownBreak;
}

std::vector<std::string> AdPurpose::Lines() {
  std::vector<std::string> lines{kUnknownVideo, kUnknownBreak};
  for (const Words& w : kWords) lines.emplace_back(w.line);
  return lines;
}
