#pragma once
#include <vector>

#include "engine/core/object.h"

class Bar;
class BoltHold;

// Whether a bolt still holds a plank that is on the board, kept instead of asked of every bolt
// for every plank each frame. The answer is worked out again only when it can have changed: a
// bolt's hold was worked out again or a bolt went (BoltHold::ChangeCount moved), a plank left the
// board or went, or the lists themselves changed.
class PlankHolds {
 public:
  bool AnyHeld(const std::vector<engine::Ref<Bar>>& bars, const std::vector<engine::Ref<BoltHold>>& holds);
  // How many times the answer was worked out.
  int Evaluations() const { return evaluations_; }

 private:
  // A plank as last looked at: present, and whether it was still on the board.
  struct Seen {
    const Bar* bar = nullptr;
    bool screwed = false;
    bool operator==(const Seen&) const = default;
  };
  bool SameAsSeen(const std::vector<engine::Ref<Bar>>& bars, const std::vector<engine::Ref<BoltHold>>& holds) const;
  static bool WorkOut(const std::vector<engine::Ref<Bar>>& bars, const std::vector<engine::Ref<BoltHold>>& holds);

  std::vector<Seen> bars_;
  std::vector<const BoltHold*> holds_;
  unsigned long long holdChanges_ = 0;
  bool known_ = false;
  bool answer_ = false;
  int evaluations_ = 0;
};
