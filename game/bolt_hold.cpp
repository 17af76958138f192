#include "game/bolt_hold.h"

#include <algorithm>

#include "engine/core/engine_state.h"
#include "engine/core/node.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/bar.h"

using engine::Node;

namespace {

// Node transforms round differently along different paths; a bolt that moved less than this
// has not moved.
constexpr float kSamePlace = 1e-4f;

// The current engine's count of changes to any bolt's hold.
struct HoldChanges {
  unsigned long long count = 0;
};

void CountChange() { ++engine::EngineState::Current<HoldChanges>().count; }

}  // namespace

unsigned long long BoltHold::ChangeCount() { return engine::EngineState::Current<HoldChanges>().count; }

void BoltHold::OnDestroy() { CountChange(); }

bool BoltHold::Filter(const engine::Collider2D& self, const engine::Collider2D& other) {
  const engine::Rigidbody2D* body = other.AttachedRigidbody();
  if (!body || !body->GetNode()->GetComponent<Bar>()) return true;
  BoltHold* hold = self.GetNode()->GetComponent<BoltHold>();
  return !hold || hold->Holds(*body->GetNode());
}

bool BoltHold::Holds(const Node& plank) const {
  return std::any_of(held_.begin(), held_.end(), [&](const engine::Ref<Node>& p) { return p.Get() == &plank; });
}

void BoltHold::OnNodeMoved() {
  // A tilt when the bolt is picked up is a move too, but the bolt still sits where it was.
  if (MovedSinceRefresh()) Refresh();
}

bool BoltHold::MovedSinceRefresh() const { return (GetNode()->Position().xy() - heldAt_).Length() > kSamePlace; }

void BoltHold::Refresh() {
  CountChange();
  held_.clear();
  heldAt_ = GetNode()->Position().xy();
  // The planks of a level are its root's children, beside the bolts.
  const Node* level = GetNode()->Parent();
  if (!level) return;
  for (int i = 0; i < level->ChildCount(); ++i) {
    Node* plank = level->GetChild(i);
    if (const Bar* bar = plank->GetComponent<Bar>(); bar && bar->HasFasteningPointAt(heldAt_))
      held_.emplace_back(plank);
  }
}
