#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/node.h"
#include "game/level_editor.h"

namespace engine {
class PreferenceStore;
}

// The level editor's state for a run: the board being made, the file it came from, and a trial
// of it in the real game scene. Scenes are built anew on every load, so what the editor holds
// lives here, in the engine's state, and ends with the engine.
//
// A trial plays the board as level kTrialSlot on a store of its own in memory (a copy of the
// player's, so the settings and the hints read as the player left them) with the statistics
// held: no progress, coins or statistics of the player change, whatever happens in it.
class EditorSession {
 public:
  static EditorSession& Current();

  LevelEditor editor;
  std::string file;         // where Save writes; empty until a file is named
  std::string trialResult;  // the last trial's end, for the editor to say; empty when none

  // Starts a trial of the board; the caller then loads the game scene. `settled` are values the
  // trial's store takes over the player's (screens the trial has no use for, marked as done).
  void BeginTrial(const std::map<std::string, int>& settled = {}) { BeginTrialOf(editor.Json(), settled); }
  // A trial of any level file the loader takes, such as one a link brought.
  void BeginTrialOf(const std::string& levelJson, const std::map<std::string, int>& settled = {});
  // Ends a trial (the player's store, statistics and level slot back as they were), saying how
  // it ended; nothing when none is under way.
  void EndTrial(const std::string& result);
  bool InTrial() const { return trial_ != nullptr; }

  // What a level number loads while a trial is on: the board, not the shipped level.
  static constexpr int kTrialSlot = 1;
  // The editor's scene; the game scene is 1.
  static constexpr int kScene = 2;

 private:
  struct Trial {
    std::unique_ptr<engine::PreferenceStore> playerStore;
    std::optional<std::function<engine::Node*(engine::Node*)>>
        slotBuilder;  // the slot's own template, if one was registered
  };
  std::shared_ptr<Trial> trial_;
};
