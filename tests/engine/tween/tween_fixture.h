#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "support/test_engine.h"

namespace tween_testing {

// A fresh engine with a tween system, a node to animate and an event log that callbacks write
// to, tagged with the frame they ran in.
class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() : system(game.Get().AddSystem<engine::TweenSystem>()), node(engine::Node::Create("Target")) {}

  // A callback that logs `event` with the frame it runs in.
  std::function<void()> Record(const std::string& event) {
    return [this, event] { events.push_back(event + "@" + std::to_string(engine::Time::FrameCount())); };
  }
  float ScaleX() const { return node->LocalScale().x; }

  testing_support::TestEngine game;
  engine::TweenSystem& system;
  engine::Node* node;
  std::vector<std::string> events;
};

}  // namespace tween_testing
