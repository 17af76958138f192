#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "support/test_engine.h"

using engine::Node;
using engine::ParticleSystem;

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Node* n = Node::Create("Effect");
    n->SetPosition({2, 3, 0});
    effect = n->AddComponent<ParticleSystem>();
    effect->burstCount = 10;
    effect->lifetime = 1.0f;
    effect->lifetimeJitter = 0;
    effect->speedMin = effect->speedMax = 5;
    game.Step();
  }
  void TearDown() override { engine::Time::SetTimeScale(1); }

  float Spread() const {
    float far = 0;
    for (const auto& p : effect->Particles()) far = std::max(far, (p.position - engine::Vec2{2, 3}).Length());
    return far;
  }

  testing_support::TestEngine game;
  ParticleSystem* effect = nullptr;
};

TEST_F(ParticleSystemTest, PlayEmitsTheBurstAtTheNode) {
  effect->Play();
  ASSERT_EQ(effect->Particles().size(), 10u);
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_EQ(Spread(), 0.0f);
}

TEST_F(ParticleSystemTest, ClocksDecideWhetherAPausedGameMovesTheParticles) {
  struct Case {
    bool unscaled;
    bool moves;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.unscaled ? "unscaled clock" : "scaled clock");
    effect->Stop();
    effect->useUnscaledTime = c.unscaled;
    effect->Play();
    engine::Time::SetTimeScale(0);
    game.Step(6);
    EXPECT_EQ(Spread() > 0.1f, c.moves);
    EXPECT_EQ(effect->Particles().size(), 10u);
    engine::Time::SetTimeScale(1);
  }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
  effect->Play();
  game.Advance(0.9f);
  EXPECT_EQ(effect->Particles().size(), 10u);
  game.Advance(0.2f);
  EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(ParticleSystemTest, GravityPullsDownAndDragSlows) {
  effect->directionDegrees = 0;
  effect->spreadDegrees = 0;
  effect->gravity = 10;
  effect->Play();
  effect->Simulate(0.5f);
  const auto flying = effect->Particles().front();
  EXPECT_LT(flying.velocity.y, 0.0f);
  EXPECT_LT(flying.position.y, 3.0f);
  EXPECT_GT(flying.position.x, 2.0f);
  effect->drag = 1.5f;
  const float before = effect->Particles().front().velocity.x;
  effect->Simulate(0.2f);
  EXPECT_LT(effect->Particles().front().velocity.x, before);
}

TEST_F(ParticleSystemTest, SameSeedSameBurst) {
  effect->UseConfettiPreset();
  effect->seed = 42;
  auto other = *effect;  // a copy, as a template's instantiation makes
  effect->Play();
  other.Play();  // unattached copies emit nothing
  EXPECT_TRUE(other.Particles().empty());
  Node* twin = Node::Create("Twin");
  twin->SetPosition({2, 3, 0});
  auto* copy = twin->AddComponent<ParticleSystem>(other);
  copy->Play();
  ASSERT_EQ(copy->Particles().size(), effect->Particles().size());
  for (size_t i = 0; i < copy->Particles().size(); ++i)
    EXPECT_EQ(copy->Particles()[i].velocity, effect->Particles()[i].velocity);
}

TEST_F(ParticleSystemTest, LowQualityEmitsFewer) {
  const int level = engine::QualitySettings::GetQualityLevel();
  engine::QualitySettings::SetQualityLevel(0);
  effect->Play();
  engine::QualitySettings::SetQualityLevel(level);
  EXPECT_EQ(effect->Particles().size(), 5u);
}

}  // namespace
