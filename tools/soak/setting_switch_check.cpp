#include "tools/soak/setting_switch_check.h"

#include "engine/core/node.h"
#include "engine/store/prefs.h"
#include "engine/ui/toggle.h"
#include "screens/setting_panel.h"

namespace {
const char* OnOff(bool on) { return on ? "on" : "off"; }
}  // namespace

engine::Toggle* SettingSwitchCheck::Showing(int index) {
  for (SettingPanel* panel : engine::Node::FindObjectsOfType<SettingPanel>()) {
    const engine::Ref<engine::Toggle>& toggle = index == 0   ? panel->btnMusic
                                                : index == 1 ? panel->btnSfx
                                                             : panel->btnVibrate;
    if (toggle && toggle->GetNode()->ActiveInHierarchy()) return toggle.Get();
  }
  return nullptr;
}

// As the settings read a switch at start: on unless a value of zero or less is stored.
bool SettingSwitchCheck::Stored(const Switch& s) { return engine::Prefs::GetInt(s.key, 1) > 0; }

void SettingSwitchCheck::Before() {
  for (size_t i = 0; i < kSwitches.size(); ++i) {
    engine::Toggle* toggle = Showing(static_cast<int>(i));
    toggles_[i] = engine::Ref<engine::Toggle>(toggle);
    wasOn_[i] = toggle && toggle->IsOn();
  }
}

std::vector<std::string> SettingSwitchCheck::After() {
  std::vector<std::string> findings;
  for (size_t i = 0; i < kSwitches.size(); ++i) {
    engine::Toggle* toggle = Showing(static_cast<int>(i));
    if (!toggle) continue;
    const bool on = toggle->IsOn();
    const bool stored = Stored(kSwitches[i]);
    const bool flipped = toggles_[i] == engine::Ref<engine::Toggle>(toggle) && on != wasOn_[i];
    flips_ += flipped;
    if (on == stored) continue;
    findings.push_back(std::string("the ") + kSwitches[i].name + " switch " + (flipped ? "turned " : "shows ") +
                       OnOff(on) + " but its stored setting is " + OnOff(stored));
  }
  return findings;
}
