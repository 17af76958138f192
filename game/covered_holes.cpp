#include "game/covered_holes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/bar.h"
#include "game/board_hole.h"

namespace {

// Above the physics library's own overlap tolerance, so rounding never hides a cover.
constexpr float kReachMargin = 0.01f;

float DistanceSquared(engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}

}  // namespace

void CoveredHoles::Start(const std::vector<engine::Ref<BoardHole>>& holes, const std::vector<engine::Ref<Bar>>& bars) {
  holes_ = holes;
  planks_.clear();
  for (const engine::Ref<Bar>& bar : bars) {
    if (!bar) continue;
    auto* body = bar->GetNode()->GetComponent<engine::Rigidbody2D>();
    if (!body) continue;
    planks_.push_back({engine::Ref<engine::Rigidbody2D>(body), ReachOf(*bar, *body), false, {}});
  }
  TestAll();
}

float CoveredHoles::ReachOf(const Bar& bar, const engine::Rigidbody2D& body) {
  const engine::Vec2 origin = body.Position();
  float farthest = 0;
  for (const engine::Collider2D* c : bar.GetNode()->GetComponentsInChildren<engine::Collider2D>(true)) {
    if (c->AttachedRigidbody() != &body || !c->IsInWorld()) continue;
    const engine::Collider2D::Box box = c->Bounds();
    // The corner of a box farthest from a point is as far as any point of the box can be.
    for (const engine::Vec2 corner :
         {box.lower, box.upper, engine::Vec2{box.lower.x, box.upper.y}, engine::Vec2{box.upper.x, box.lower.y}})
      farthest = std::max(farthest, std::sqrt(DistanceSquared(corner, origin)));
  }
  return farthest + BoardHole::kCoverRadius + kReachMargin;
}

void CoveredHoles::TestAll() {
  tests_ = 0;
  placement_ = engine::PhysicsWorld::Current().PlacementVersion();
  holeAt_.assign(holes_.size(), {});
  covered_.assign(holes_.size(), false);
  for (size_t h = 0; h < holes_.size(); ++h) {
    if (BoardHole* hole = holes_[h].Get()) holeAt_[h] = hole->GetNode()->Position().xy();
    Test(h);
  }
  for (Plank& plank : planks_) {
    plank.wasAwake = plank.body && plank.body->IsAwake();
    FindNear(plank, plank.near);
  }
}

void CoveredHoles::Update() {
  if (engine::PhysicsWorld::Current().PlacementVersion() != placement_) {
    TestAll();
    return;
  }
  tests_ = 0;
  marked_.assign(holes_.size(), false);
  std::vector<size_t> nearNow;
  for (Plank& plank : planks_) {
    const bool awake = plank.body && plank.body->IsAwake();
    // Asleep since before the last update: it has not moved since it was last looked at.
    if (!awake && !plank.wasAwake) continue;
    plank.wasAwake = awake;
    // Where it was (it may have left a hole) and where it is (it may have come over one).
    for (size_t h : plank.near) marked_[h] = true;
    FindNear(plank, nearNow);
    for (size_t h : nearNow) marked_[h] = true;
    plank.near.swap(nearNow);
  }
  for (size_t h = 0; h < holes_.size(); ++h)
    if (marked_[h]) Test(h);
}

void CoveredHoles::Test(size_t hole) {
  ++tests_;
  const BoardHole* h = holes_[hole].Get();
  covered_[hole] = h && h->checkIfCollidingWithBars();
}

void CoveredHoles::FindNear(const Plank& plank, std::vector<size_t>& out) const {
  out.clear();
  if (!plank.body) return;
  const engine::Vec2 origin = plank.body->Position();
  const float reach2 = plank.reach * plank.reach;
  for (size_t h = 0; h < holeAt_.size(); ++h)
    if (DistanceSquared(holeAt_[h], origin) <= reach2) out.push_back(h);
}
