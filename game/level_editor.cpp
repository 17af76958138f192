#include "game/level_editor.h"

#include <algorithm>

#include "game/level_template.h"

namespace {

using Cell = EditorBoard::Cell;

template <typename T>
auto FindAt(std::vector<T>& list, Cell at) {
  return std::find_if(list.begin(), list.end(), [at](const T& item) { return item.at == at; });
}

}  // namespace

LevelEditor::Outcome LevelEditor::Commit(EditorBoard next) {
  if (next == board_) return Refused("nothing to change");
  // The loader would take a plank past the lattice, but a player could not reach it to edit it.
  for (size_t i = 0; i < next.planks.size(); ++i)
    for (const Cell& c : next.PlankCells(next.planks[i]))
      if (!EditorBoard::OnLattice(c) || c.row < 0) {
        const std::string why = "planks[" + std::to_string(i) + "]: reaches off the board";
        return {false, why, next.PlaceOf(why)};
      }
  std::string error;
  if (!LevelTemplate::Parse(next.ToJson(), "level", error)) {
    // The loader's error names the piece of the changed board; its place is read there, since
    // a new piece has no place on the board in hand.
    const std::string prefix = "level: ";
    const std::string why = error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error;
    return {false, why, next.PlaceOf(why)};
  }
  undo_.push_back(std::move(board_));
  board_ = std::move(next);
  redo_.clear();
  return {true, "", std::nullopt};
}

LevelEditor::Outcome LevelEditor::AddPlank(Cell at, int layer) {
  if (!EditorBoard::OnLattice(at) || at.row < 0) return Refused("a plank's first hole must be on the board");
  if (layer < kFirstLayer || layer > kLastLayer) return Refused("a layer is from 9 to 15");
  EditorBoard next = board_;
  int order = 0;
  for (const EditorBoard::Plank& p : next.planks) order = std::max(order, p.order + 1);
  next.planks.push_back({at, 0, 2, 2, layer, order, ""});
  return Commit(std::move(next));
}

LevelEditor::Outcome LevelEditor::MovePlank(int plank, Cell to) {
  if (!ValidPlank(plank)) return Refused("no such plank");
  if (!EditorBoard::OnLattice(to) || to.row < 0) return Refused("a plank's first hole must be on the board");
  EditorBoard next = board_;
  next.planks[static_cast<size_t>(plank)].anchor = to;
  return Commit(std::move(next));
}

LevelEditor::Outcome LevelEditor::RotatePlank(int plank, int turns) {
  if (!ValidPlank(plank)) return Refused("no such plank");
  EditorBoard next = board_;
  EditorBoard::Plank& p = next.planks[static_cast<size_t>(plank)];
  p.direction = ((p.direction + turns) % EditorBoard::kDirectionCount + EditorBoard::kDirectionCount) %
                EditorBoard::kDirectionCount;
  return Commit(std::move(next));
}

LevelEditor::Outcome LevelEditor::ResizePlank(int plank, int holes) {
  if (!ValidPlank(plank)) return Refused("no such plank");
  if (holes < 1 || holes > EditorBoard::kMostHoles) return Refused("a plank has 1 to 6 holes");
  EditorBoard next = board_;
  next.planks[static_cast<size_t>(plank)].holes = holes;
  return Commit(std::move(next));
}

LevelEditor::Outcome LevelEditor::SetLayer(int plank, int layer) {
  if (!ValidPlank(plank)) return Refused("no such plank");
  if (layer < kFirstLayer || layer > kLastLayer) return Refused("a layer is from 9 to 15");
  EditorBoard next = board_;
  EditorBoard::Plank& p = next.planks[static_cast<size_t>(plank)];
  p.layer = layer;
  // The wood takes its new layer's shade, which is what tells the layers apart.
  p.color.clear();
  return Commit(std::move(next));
}

LevelEditor::Outcome LevelEditor::DeletePlank(int plank) {
  if (!ValidPlank(plank)) return Refused("no such plank");
  EditorBoard next = board_;
  next.planks.erase(next.planks.begin() + plank);
  return Commit(std::move(next));
}

LevelEditor::Outcome LevelEditor::ToggleBolt(Cell at) {
  if (!EditorBoard::OnLattice(at) || at.row < 0) return Refused("a bolt must be on the board");
  EditorBoard next = board_;
  if (auto bolt = FindAt(next.bolts, at); bolt != next.bolts.end()) {
    next.bolts.erase(bolt);
  } else {
    if (FindAt(next.holes, at) == next.holes.end()) next.holes.push_back({at, false, false});
    next.bolts.push_back({at, false});
  }
  return Commit(std::move(next));
}

LevelEditor::Outcome LevelEditor::ToggleHole(Cell at) {
  if (!EditorBoard::OnLattice(at) || at.row < 0) return Refused("a hole must be on the board");
  EditorBoard next = board_;
  if (auto hole = FindAt(next.holes, at); hole != next.holes.end()) {
    next.holes.erase(hole);
    if (auto bolt = FindAt(next.bolts, at); bolt != next.bolts.end()) next.bolts.erase(bolt);
  } else {
    next.holes.push_back({at, false, false});
  }
  return Commit(std::move(next));
}

LevelEditor::Outcome LevelEditor::ToggleLock(Cell at) {
  EditorBoard next = board_;
  if (auto bolt = FindAt(next.bolts, at); bolt != next.bolts.end()) {
    bolt->locked = !bolt->locked;
  } else if (auto hole = FindAt(next.holes, at); hole != next.holes.end()) {
    hole->locked = !hole->locked;
  } else {
    return Refused("a lock goes on a bolt or a board hole; there is none here");
  }
  return Commit(std::move(next));
}

LevelEditor::Outcome LevelEditor::ToggleReward(Cell at) {
  if (!EditorBoard::OnLattice(at) || at.row < 0) return Refused("a hole must be on the board");
  EditorBoard next = board_;
  if (FindAt(next.bolts, at) != next.bolts.end()) return Refused("a reward hole starts empty; take the bolt out first");
  if (auto hole = FindAt(next.holes, at); hole != next.holes.end()) {
    hole->reward = !hole->reward;
  } else {
    next.holes.push_back({at, false, true});
  }
  return Commit(std::move(next));
}

LevelEditor::Outcome LevelEditor::ToggleKey(Cell at) {
  if (!EditorBoard::OnLattice(at)) return Refused("a key must be on the board");
  EditorBoard next = board_;
  const engine::Vec2 point = EditorBoard::Point(at);
  auto key = std::find_if(next.keys.begin(), next.keys.end(),
                          [point](engine::Vec2 k) { return (k - point).Length() < 0.01f; });
  if (key != next.keys.end()) {
    next.keys.erase(key);
  } else {
    next.keys.push_back(point);
  }
  return Commit(std::move(next));
}

bool LevelEditor::Undo() {
  if (undo_.empty()) return false;
  redo_.push_back(std::move(board_));
  board_ = std::move(undo_.back());
  undo_.pop_back();
  return true;
}

bool LevelEditor::Redo() {
  if (redo_.empty()) return false;
  undo_.push_back(std::move(board_));
  board_ = std::move(redo_.back());
  redo_.pop_back();
  return true;
}

int LevelEditor::PlankAt(Cell at) const {
  int found = -1;
  for (int i = 0; i < static_cast<int>(board_.planks.size()); ++i) {
    const EditorBoard::Plank& p = board_.planks[static_cast<size_t>(i)];
    const std::vector<Cell> cells = board_.PlankCells(p);
    if (std::find(cells.begin(), cells.end(), at) == cells.end()) continue;
    if (found < 0 || p.order >= board_.planks[static_cast<size_t>(found)].order) found = i;
  }
  return found;
}
