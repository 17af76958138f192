#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "data/enums.h"
#include "game/plank_holds.h"

namespace engine {
class Node;
class Text;
class Button;
class Camera;
class Material;
class SpriteRenderer;
}  // namespace engine

class Bar;
class Bolt;
class BoltHold;
class BoardHole;
class CoinBar;

// The level controller of the game scene: loads the stored level, runs the countdown, pauses the
// game while a screen is open, resolves taps on the board, holds the tool mode and detects the
// end of the level. Its node's children are the game's screens: child 0 never pauses, every
// child from index 1 on does while it is active.
class GameManager : public engine::Component {
 public:
  using GameToolState = Enums::GameToolState;

  static inline engine::Ref<GameManager> instance;
  static constexpr int LevelCount = 119;

  // Wired by the scene layout.
  engine::Ref<engine::Node> GamePanel;
  engine::Ref<engine::Node> WinPanel;
  engine::Ref<engine::Node> LosePanel;
  engine::Ref<engine::Node> SettingsPanel;
  engine::Ref<engine::Node> DailyPanel;
  engine::Ref<engine::Text> TimerText;
  engine::Ref<engine::Text> LevelText;
  float targetTime = 180.0f;
  std::string WinVfx;  // template path of the celebration effect
  // Where the celebration plays: a layer over the screens (the scene root when unset).
  engine::Ref<engine::Node> celebrationLayer;
  std::string bombVfx;  // template path of the blast effect
  engine::Ref<engine::Node> toolGuide;
  std::shared_ptr<engine::Material> lightMat;
  std::shared_ptr<engine::Material> spriteMat;
  engine::Ref<engine::Button> btnScrew;
  engine::Ref<engine::Text> ScrewToolText;
  engine::Ref<engine::Button> btnBomb;
  engine::Ref<engine::Text> bombToolText;
  engine::Ref<engine::Node> toolPop;
  engine::Ref<engine::Node> screwBar;
  engine::Ref<engine::Node> bombBar;
  engine::Ref<CoinBar> coinBar;
  engine::Ref<engine::Node> bombShopPanel;
  engine::Ref<engine::Node> screwShopPanel;
  // A first-meeting hint: it holds the level still like a screen, but lives outside the screens
  // so that the HUD it points at stays in sight.
  engine::Ref<engine::Node> pieceHint;

  // Run-time state.
  engine::Ref<engine::Camera> _camera;
  engine::Ref<Bolt> SelectedBolt;
  std::vector<engine::Ref<Bar>> bars;
  bool isGameFinished = false;
  float _duringTime = 0;
  engine::Ref<engine::Node> _level;
  engine::Ref<engine::Node> _toolIcon;
  engine::Ref<engine::SpriteRenderer> guideBar;

  GameToolState ToolState() const { return toolState_; }
  // The level being played (after the fallback for a stored number out of range).
  int LevelNumber() const { return levelNumber_; }
  // The win sequence has started; a finished level that has not won timed out.
  bool Won() const { return won_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  // Logs the level's clock when the game is suspended and back, so a player's log shows what
  // time away (an ad, another window) cost.
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  void LoadCurrentLevel();
  bool CheckIfLevelCompleted();
  void Timer();
  void ShowSettingsPanel();
  void HideSettingsPanel();

  // Tools and guides.
  void SetTool(GameToolState state);
  void UpdateToolText();
  void ScrewButton();
  void BombButton();
  void OnClickCancelTool();
  void OnBoughtBomb();
  void OnBoughtScrew();
  void ShowGuide();

  // Level end.
  void OnClickReplay();
  void ReviveCompleteMethod();
  int ResetBarCount();

  // Whether one of the screens (children from index 1 on) is open.
  bool AnyScreenOpen() const;

  // The countdown as the HUD shows it: minutes and seconds, two digits each.
  static std::string FormatCountdown(float seconds);

 private:
  static std::string LevelPath(int level);
  // Whether a bolt still holds a plank that is on the board. Once none does, every plank left is
  // falling freely to the wall and the level can only be won.
  bool AnyPlankHeld();
  // A screen or a first-meeting hint is open: the level's time stands still.
  bool HoldsStill() const;
  void CountPlayTime();
  bool TapPassesGate() const;
  void ResolveTap();
  void ApplyBoltRule(Bolt* bolt);
  void ApplyHoleRule(BoardHole* hole);

  void ArmTool(engine::Button* source, engine::Node* banner, engine::Node* otherBanner);
  void DisarmTool();
  void ShowBarGuide();
  // Puts the guide on the level's first active bolt, keeping its own depth.
  void MoveGuideToFirstBolt();
  engine::Node* FirstActiveBolt() const;
  bool LevelHasEnabledBar() const;

  engine::Routine ShowWinPanel();
  engine::Routine ShowLosePanel();
  void BuildWinPreview();

  GameToolState toolState_ = GameToolState::None;
  int levelNumber_ = 0;
  // What every bolt of the level holds, gathered with `bars`.
  std::vector<engine::Ref<BoltHold>> holds_;
  PlankHolds plankHolds_;
  bool won_ = false;  // the win sequence has started; nothing may end the level again
};
