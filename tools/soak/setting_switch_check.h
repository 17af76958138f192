#pragma once
#include <array>
#include <string>
#include <vector>

#include "data/setting_data.h"
#include "engine/core/object.h"

namespace engine {
class Toggle;
}

// Whether the settings switches a run flips are kept: after each action, every switch the open
// settings screen shows must agree with the value in the preference store, which is what the
// next start of the game reads. A switch that turns over on a tap while its stored setting
// stays as it was is a finding; so is one that shows a setting other than the stored one.
class SettingSwitchCheck {
 public:
  // Notes the switches as they are before an action is played.
  void Before();
  // What disagrees after the action, one line for each switch; none when all is well.
  std::vector<std::string> After();
  // The times a switch was seen turning over, over all the actions checked.
  int Flips() const { return flips_; }

 private:
  struct Switch {
    const char* name;
    const char* key;
  };
  static constexpr std::array<Switch, 3> kSwitches = {
      {{"Music", SettingData::kMusicKey}, {"Sound", SettingData::kSoundKey}, {"Vibration", SettingData::kVibrateKey}}};
  // The switch of the settings screen now showing, or none.
  static engine::Toggle* Showing(int index);
  static bool Stored(const Switch& s);

  std::array<engine::Ref<engine::Toggle>, kSwitches.size()> toggles_{};
  std::array<bool, kSwitches.size()> wasOn_{};
  int flips_ = 0;
};
