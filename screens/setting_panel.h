#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/game_manager.h"

namespace engine {
class Button;
class InputField;
class Node;
class Toggle;
}  // namespace engine

// The in-game settings dialog: music, sound and vibration switches that write the settings at
// once, a close control, the way into the level editor, and a GM panel for jumping between levels that only a
// native-debug build shows. The level controller opens it by activating its node.
class SettingPanel : public engine::Component {
 public:
  // Wired by the scene layout.
  engine::Ref<engine::Node> container;  // the dialog box; its scale pops in and out
  engine::Ref<engine::Node> block;      // swallows taps while the dialog moves
  engine::Ref<engine::Toggle> btnMusic;
  engine::Ref<engine::Toggle> btnSfx;
  engine::Ref<engine::Toggle> btnVibrate;
  engine::Ref<engine::Node> gmPanel;
  engine::Ref<engine::Button> btnLvGo;
  engine::Ref<engine::Button> btnNextLv;
  engine::Ref<engine::InputField> lvIpt;
  engine::Ref<engine::Button> btnEditor;

  // Levels a jump can land on.
  static constexpr int kFirstLevel = 1;
  static constexpr int kLastLevel = GameManager::LevelCount;

  void Start() override;
  void OnEnable() override;

  void OnMusicChanged(bool flag);
  void OnSFXChanged(bool flag);
  void OnVibrateChanged(bool flag);
  void OnClickClose();
  // Opens the level editor on the board it last held.
  void OnClickEditor();
  // GM: jump to the level typed into lvIpt; text that is not a whole 32-bit number does nothing.
  void OnClickLvGo();
  // GM: the next level, unclamped; the level loader wraps past the last level.
  void OnClickNextLv();

 private:
  void PopIn();
  void ShowSettings();
  void JumpToLevel(int level);
};
