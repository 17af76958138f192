#pragma once

namespace engine {
class Node;
}
class SettingPanel;

// Builds the settings dialog under `parent` (a full-screen UI node on the 1080 x 1920 reference
// canvas) and wires every field of its SettingPanel. The dialog starts hidden; the level
// controller shows it by activating the returned panel's node.
class SettingPanelLayout {
 public:
  static SettingPanel* Build(engine::Node* parent);

 private:
  static void BuildToggles(SettingPanel& panel, engine::Node* container);
  static void BuildCloseButton(SettingPanel& panel, engine::Node* container);
  static void BuildGmPanel(SettingPanel& panel, engine::Node* container);
};
