/*
 * Plugs collision filtering, trigger recording and shape queries into a Box2D world. While the
 * world steps, Box2D calls ShouldCollide, BeginContact and EndContact; trigger contacts that begin
 * are gathered in began_ until TakeTriggerContacts empties it. Shape queries run in two stages:
 * the broad phase collects candidate fixtures from a box, then the layer mask and an exact test
 * decide which colliders are returned.
 */
#include "engine/physics/native_world.h"

#include <algorithm>

#include "engine/physics/collider2d.h"
#include "engine/physics/native_body.h"
#include "engine/ui/layer_mask.h"

namespace engine {
namespace {

// Collects every fixture the broad phase finds in a box, for an exact test afterwards.
class FixtureQuery : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
  std::vector<b2Fixture*> found;
};

bool IsTriggerContact(b2Contact& contact) {
  return contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
}

}  // namespace

NativeWorld::NativeWorld(Vec2 gravity, const LayerCollisionMatrix& matrix)
    : world_(b2Vec2(gravity.x, gravity.y)), matrix_(matrix) {
  // Box2D keeps these as raw pointers, so this object must not move while world_ is alive.
  world_.SetContactFilter(this);
  world_.SetContactListener(this);
}

std::vector<NativeWorld::TriggerContact> NativeWorld::TakeTriggerContacts() {
  std::vector<TriggerContact> out;
  out.swap(began_);
  return out;
}

bool NativeWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  if (NativeBody::IsRetired(*a->GetBody()) || NativeBody::IsRetired(*b->GetBody())) return false;
  const Collider2D& x = *NativeBody::ColliderOf(*a);
  const Collider2D& y = *NativeBody::ColliderOf(*b);
  // filteredLayer_ is the layer last put to the filter, not the node's live one. Both colliders
  // have to accept, so either can refuse the pair.
  return matrix_.Collides(x.filteredLayer_, y.filteredLayer_) && x.AcceptsContactWith(y) && y.AcceptsContactWith(x);
}

NativeWorld::ColliderPair NativeWorld::PairOf(b2Contact& contact) {
  const Collider2D* a = NativeBody::ColliderOf(*contact.GetFixtureA());
  const Collider2D* b = NativeBody::ColliderOf(*contact.GetFixtureB());
  // Ordering by address gives one key per pair, whichever fixture Box2D lists first.
  return a < b ? ColliderPair{a, b} : ColliderPair{b, a};
}

void NativeWorld::BeginContact(b2Contact* contact) {
  if (!IsTriggerContact(*contact)) return;
  // A collider of three pieces entering a trigger counts 1, 2, 3 and is recorded at 1 only;
  // leaving counts down to 0, after which a new entry is recorded again.
  if (++triggerTouches_[PairOf(*contact)] > 1) return;
  began_.push_back({NativeBody::ColliderOf(*contact->GetFixtureA()), NativeBody::ColliderOf(*contact->GetFixtureB())});
}

void NativeWorld::EndContact(b2Contact* contact) {
  // Also called while fixtures are being destroyed: only the pointers are used, as keys.
  if (!IsTriggerContact(*contact)) return;
  auto it = triggerTouches_.find(PairOf(*contact));
  if (it != triggerTouches_.end() && --it->second == 0) triggerTouches_.erase(it);
}

template <class Test>
std::vector<Collider2D*> NativeWorld::Query(const b2AABB& box, int layerMask, Test test) {
  FixtureQuery query;
  world_.QueryAABB(&query, box);
  std::vector<Collider2D*> out;
  for (b2Fixture* f : query.found) {
    Collider2D* c = NativeBody::ColliderOf(*f);
    // Once one piece of a collider has passed, its other pieces skip the exact test.
    if (!LayerMask::Contains(layerMask, c->Layer()) || std::find(out.begin(), out.end(), c) != out.end()) continue;
    if (test(*f)) out.push_back(c);
  }
  std::sort(out.begin(), out.end(),
            [](const Collider2D* x, const Collider2D* y) { return x->CreationOrder() < y->CreationOrder(); });
  return out;
}

std::vector<Collider2D*> NativeWorld::CollidersAt(Vec2 point, int layerMask) {
  const b2Vec2 p(point.x, point.y);
  b2AABB box;
  box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
  return Query(box, layerMask, [&](b2Fixture& f) { return f.TestPoint(p); });
}

std::vector<Collider2D*> NativeWorld::CollidersOverlapping(Vec2 centre, float radius, int layerMask) {
  // The negated comparison refuses NaN along with negative radii; zero is let through.
  if (!(radius >= 0)) return {};  // an inside-out box would upset the broad phase
  b2CircleShape circle;
  circle.m_p.Set(centre.x, centre.y);
  circle.m_radius = radius;
  b2AABB box;
  box.lowerBound = circle.m_p - b2Vec2(radius, radius);
  box.upperBound = circle.m_p + b2Vec2(radius, radius);
  b2Transform identity;
  identity.SetIdentity();
  // The circle is already in world coordinates, hence the identity; each fixture's shape is placed
  // by its body's transform.
  return Query(box, layerMask, [&](b2Fixture& f) {
    for (int32 child = 0; child < f.GetShape()->GetChildCount(); ++child)
      if (b2TestOverlap(&circle, 0, f.GetShape(), child, identity, f.GetBody()->GetTransform())) return true;
    return false;
  });
}

// Counts pieces, not colliders: a collider made of five fixtures adds five.
int NativeWorld::FixtureCount() {
  int n = 0;
  for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
  return n;
}

}  // namespace engine
