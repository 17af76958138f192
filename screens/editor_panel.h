#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/level_editor.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class DifficultyEstimate;

// The level editor's screen: taps on the board's lattice place and change pieces with the
// chosen tool, the buttons undo, redo, change the chosen plank, check the board, try it in the
// game, save it and share it. The board is drawn as the game draws it (LevelBuilder), held
// still. What it edits lives in the run's EditorSession, so a trial and back keeps it.
class EditorPanel : public engine::Component {
 public:
  enum class Tool { Plank, Bolt, Hole, Lock, Key, Reward };

  // Wired by the scene layout.
  engine::Ref<engine::Node> boardRoot;      // the built level goes under it
  engine::Ref<engine::Text> message;        // what the last action said
  engine::Ref<engine::Text> verdict;        // the winnability check and difficulty figure
  engine::Ref<engine::Node> errorMark;      // on the board where an error's piece is
  engine::Ref<engine::Node> selectionMark;  // on the chosen plank's first hole
  engine::Ref<engine::Node> plankTools;     // the chosen plank's buttons
  engine::Ref<engine::Text> layerText;
  std::vector<engine::Ref<engine::Image>> toolFaces;  // in Tool order

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ChooseTool(Tool tool);
  void OnUndo();
  void OnRedo();
  void OnRotate();
  void OnLonger();
  void OnShorter();
  void OnLayer(int step);
  void OnMove();
  void OnDelete();
  // The winnability proof at once, then the difficulty figure over the next moments.
  void OnCheck();
  void OnTest();
  void OnSave();
  void OnShare();
  void OnExit();
  // A tap on the board at a world point, as the player's finger gives it.
  void TapBoard(engine::Vec2 world);

  int Selected() const { return selected_; }
  Tool ChosenTool() const { return tool_; }
  // Where a board made with no file named is saved: beside the player's progress.
  static std::string DefaultFile();

  static constexpr float kTapReach = 0.7f;

 private:
  LevelEditor& Editor() const;
  void Show(const LevelEditor::Outcome& outcome, const std::string& done);
  void Say(const std::string& text);
  void Rebuild();
  void RefreshMarks();
  void StopEstimate();
  void TickEstimate();
  // Proves the board winnable before it leaves the editor as a link; says why not when not.
  bool ProvenForSharing();

  Tool tool_ = Tool::Plank;
  int selected_ = -1;
  bool moving_ = false;
  int newLayer_ = LevelEditor::kFirstLayer;
  engine::Ref<engine::Node> level_;
  struct Estimate;
  std::shared_ptr<Estimate> estimate_;
};
