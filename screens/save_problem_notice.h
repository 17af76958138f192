#pragma once
#include <string>

namespace engine {
class PreferenceStore;
}

// Tells the player, once a run of the game, that their progress is not being kept: the log's
// account of why (a read-only folder, another copy open, a store in memory) means nothing to
// them, but playing a session that is then lost does.
class SaveProblemNotice {
 public:
  // What the player is told, or "" while the store saves.
  static std::string PlayerText(const engine::PreferenceStore& store);
  // The two things the player can be told, by PlayerText.
  static constexpr const char* kOpenElsewhere =
      "The game is already open elsewhere: progress made here won't be saved.";
  static constexpr const char* kCannotSave = "Your progress can't be saved right now: this session won't be kept.";
  // Shows it as a toast at the first level start of the run that has one.
  static void ShowOnce();

 private:
  struct Shared {
    bool shown = false;
  };
};
