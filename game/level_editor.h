#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math_types.h"
#include "game/editor_board.h"

// The editor's actions on a board, each one undoable. An action that would make a level the
// loader refuses is not done: the board stays as it was, and the answer carries the loader's own
// error and where on the board the piece it names is. So the board in hand is always a level
// the game can play.
class LevelEditor {
 public:
  struct Outcome {
    bool done = false;
    std::string error;                  // the loader's words when not done
    std::optional<engine::Vec2> where;  // the piece the error names
  };
  using Cell = EditorBoard::Cell;

  LevelEditor() = default;
  explicit LevelEditor(EditorBoard board) : board_(std::move(board)) {}

  const EditorBoard& Board() const { return board_; }
  std::string Json() const { return board_.ToJson(); }

  // A new two-hole plank pointing right from `at`, on `layer`, drawn over the others.
  Outcome AddPlank(Cell at, int layer);
  Outcome MovePlank(int plank, Cell to);
  // One slope on, counter-clockwise (`turns` > 0) or back, about its first hole.
  Outcome RotatePlank(int plank, int turns);
  Outcome ResizePlank(int plank, int holes);
  Outcome SetLayer(int plank, int layer);
  Outcome DeletePlank(int plank);
  // A bolt at `at`, in a board hole there (made when there is none); again: the bolt is taken out.
  Outcome ToggleBolt(Cell at);
  // A free board hole at `at`; again: the hole goes, and any bolt in it.
  Outcome ToggleHole(Cell at);
  // The padlock of the bolt at `at`, else of the board hole there.
  Outcome ToggleLock(Cell at);
  // The reward hole at `at` (made when there is no hole); again: a plain hole.
  Outcome ToggleReward(Cell at);
  Outcome ToggleKey(Cell at);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  bool Undo();
  bool Redo();

  // The plank with a hole at `at`, the topmost drawn; -1 when none.
  int PlankAt(Cell at) const;

  static constexpr int kFirstLayer = 9;
  static constexpr int kLastLayer = 15;

 private:
  // Takes `next` when the loader takes its level, keeping the board before it for undo.
  Outcome Commit(EditorBoard next);
  static Outcome Refused(const std::string& why) { return {false, why, std::nullopt}; }
  bool ValidPlank(int plank) const { return plank >= 0 && plank < static_cast<int>(board_.planks.size()); }

  EditorBoard board_;
  std::vector<EditorBoard> undo_, redo_;
};
