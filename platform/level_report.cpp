/*
 * Assembles the level-end parameters from the attempt counters in GameData plus the two values the
 * caller passes. The counters are read at the moment of the call, so build the report before they
 * are reset for another attempt.
 */
#include "platform/level_report.h"

#include "data/game_data.h"

StatsParams LevelReport::Build(const std::string& type, float leftTime, int leftItemNum) {
  return Make(&type, leftTime, leftItemNum);
}

StatsParams LevelReport::BuildWithoutType(float leftTime, int leftItemNum) {
  return Make(nullptr, leftTime, leftItemNum);
}

StatsParams LevelReport::Make(const std::string* type, float leftTime, int leftItemNum) {
  StatsParams p;
  p.Add("Level_ID", static_cast<int>(GameData::CurrLevent));
  p.Add("Duration", GameData::LevelDuring);
  p.Add("Starttimes", static_cast<int>(GameData::LevelEnterCount));
  // A null pointer, not an empty string, is what leaves the key out; an empty type would still be
  // added.
  if (type) p.Add("Type", *type);
  p.Add("UseScrewNum", static_cast<int>(GameData::LevelUseScrewToolTimes));
  p.Add("UseBombNum", static_cast<int>(GameData::LevelUseBombToolTimes));
  p.Add("ReviveTimes", static_cast<int>(GameData::LevelReviveTimes));
  p.Add("AddHoleNum", static_cast<int>(GameData::LevelUnlockHoles));
  p.Add("UseGoldNum", static_cast<int>(GameData::LevelUseCoin));
  p.Add("LeftTime", static_cast<int>(leftTime));  // truncated toward zero
  p.Add("LeftItemNum", leftItemNum);
  // Sent as the enum's name rather than its number.
  p.Add("InType", Enums::Name(GameData::LevelPlayWay));
  p.Add("IsNew", GameData::IsNewUser);
  return p;
}
