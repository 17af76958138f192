#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/compound_collider2d.h"
#include "engine/physics/physics_world.h"
#include "game/plank_shape_builder.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/trigger_listener.h"
#include "support/test_engine.h"

namespace physics_test {

constexpr float kStep = 1.0f / 50.0f;
constexpr int kBoltLayer = 6;
constexpr int kPlankLayer = 9;
// Just under the 0.435 from a plank hole's centre to its faces, so a centred bolt has 0.005 of
// play.
constexpr float kBoltRadius = 0.43f;

// Writes down every trigger contact its node hears of; may act on each.
class TriggerRecorder : public engine::Component, public engine::TriggerListener {
 public:
  // Holds copies of the strings, so an entry can still be read after the other node is destroyed.
  struct Heard {
    std::string node;
    std::string tag;
  };
  std::vector<Heard> heard;
  std::function<void(engine::Collider2D&)> onEnter;

  void OnTriggerEnter2D(engine::Collider2D& other) override {
    heard.push_back({other.GetNode()->Name(), other.Tag()});
    // Runs after the entry is stored, so a callback that destroys the other node cannot spoil the
    // record.
    if (onEnter) onEnter(other);
  }
};

// A fresh engine with a physics world, driven one fixed step per frame.
class PhysicsTest : public ::testing::Test {
 protected:
  testing_support::TestEngine game;
  // Must stay below game: members are initialised in order of declaration, and this one needs the
  // engine.
  engine::PhysicsWorld& world = engine::PhysicsWorld::Of(game.Get());

  // Runs at another fixed step, one step per frame.
  void UseFixedStep(float seconds) {
    // The frame length and the engine's fixed step change together, or a frame would no longer
    // hold exactly one step.
    step = seconds;
    engine::Time::SetFixedDeltaTime(seconds);
  }
  void Steps(int n) { game.Step(n, step); }
  // Rounding keeps a quotient that lands just under a whole number from losing a step; 0.5 s at
  // the default step is 25 steps.
  void Seconds(float s) { Steps(static_cast<int>(std::lround(s / step))); }

  float step = kStep;

  static engine::Node* Bolt(const std::string& name, engine::Vec2 at) {
    engine::Node* n = engine::Node::Create(name);
    n->SetLayer(kBoltLayer);
    n->SetPosition({at.x, at.y, 0});
    auto* c = n->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(kBoltRadius);
    c->SetFriction(0);
    return n;
  }

  // A plank along x centred on `centre`, with holes at the given offsets from its middle.
  static engine::Node* Plank(const std::string& name, engine::Vec2 centre, float length, std::vector<float> holes,
                             int layer = kPlankLayer) {
    engine::Node* n = engine::Node::Create(name);
    n->SetLayer(layer);
    n->SetTag("Plank");
    n->SetPosition({centre.x, centre.y, -0.5f});
    auto* body = n->AddComponent<engine::Rigidbody2D>();
    body->SetAngularDamping(5);
    body->SetSleepingAllowed(false);
    auto* c = n->AddComponent<engine::CompoundCollider2D>();
    c->SetPieces(PlankShapeBuilder::Build(length, std::move(holes)).pieces);
    c->SetFriction(0.4f);
    return n;
  }

  static engine::Node* Box(const std::string& name, engine::Vec2 at, engine::Vec2 size, bool trigger = false) {
    engine::Node* n = engine::Node::Create(name);
    n->SetPosition({at.x, at.y, 0});
    auto* c = n->AddComponent<engine::BoxCollider2D>();
    c->SetSize(size);
    c->SetTrigger(trigger);
    return n;
  }

  static engine::Node* Wall(engine::Vec2 at) {
    // Wide enough to catch a plank that drifts sideways while falling, and a trigger, so it
    // reports the plank without stopping it.
    engine::Node* n = Box("Wall", at, {40, 1.5f}, true);
    n->SetTag("Wall");
    return n;
  }

  static engine::Vec2 WorldPoint(const engine::Node* n, engine::Vec2 local) {
    return n->TransformPoint({local.x, local.y, 0}).xy();
  }
};

}  // namespace physics_test
