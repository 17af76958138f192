#include "game/plank_holds.h"

#include "engine/core/node.h"
#include "game/bar.h"
#include "game/bolt_hold.h"

bool PlankHolds::AnyHeld(const std::vector<engine::Ref<Bar>>& bars, const std::vector<engine::Ref<BoltHold>>& holds) {
  if (known_ && holdChanges_ == BoltHold::ChangeCount() && SameAsSeen(bars, holds)) return answer_;
  ++evaluations_;
  answer_ = WorkOut(bars, holds);
  known_ = true;
  holdChanges_ = BoltHold::ChangeCount();
  bars_.clear();
  for (const engine::Ref<Bar>& bar : bars) bars_.push_back({bar.Get(), bar && bar->screwed});
  holds_.clear();
  for (const engine::Ref<BoltHold>& hold : holds) holds_.push_back(hold.Get());
  return answer_;
}

bool PlankHolds::SameAsSeen(const std::vector<engine::Ref<Bar>>& bars,
                            const std::vector<engine::Ref<BoltHold>>& holds) const {
  if (bars.size() != bars_.size() || holds.size() != holds_.size()) return false;
  for (size_t i = 0; i < bars.size(); ++i) {
    const Bar* bar = bars[i].Get();
    if (!(Seen{bar, bar && bar->screwed} == bars_[i])) return false;
  }
  for (size_t i = 0; i < holds.size(); ++i)
    if (holds[i].Get() != holds_[i]) return false;
  return true;
}

bool PlankHolds::WorkOut(const std::vector<engine::Ref<Bar>>& bars, const std::vector<engine::Ref<BoltHold>>& holds) {
  for (const engine::Ref<Bar>& bar : bars) {
    if (!bar || !bar->screwed) continue;
    for (const engine::Ref<BoltHold>& hold : holds)
      if (hold && hold->Holds(*bar->GetNode())) return true;
  }
  return false;
}
