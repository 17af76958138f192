#pragma once
#include "engine/core/component.h"

// On the game scene while a board from the editor is tried: a button back to the editor at
// any time, and the way back on its own a moment after the trial is won or lost, saying how it
// ended. The player's store and statistics come back as they were (EditorSession::EndTrial).
class TrialReturn : public engine::Component {
 public:
  void Update() override;
  void OnClickBack();

  // Long enough to see the board empty (or the clock run out) before the editor comes back.
  static constexpr float kShowEnd = 2.5f;

 private:
  void Return(const char* result);
  float endedFor_ = 0;
};
