/*
 * Plays bursts from a particle system on a node and checks how many particles come out, how they
 * move and age, and what they draw. The fixture builds one effect with fixed speed and lifetime,
 * so most tests only call Play, let time pass through the game or through Simulate, and read
 * Particles. The scale tests build their own bursts through BurstUnder and compare each with an
 * unscaled twin, first in world positions and velocities, then in recorded draws. Those
 * comparisons go particle by particle and so rest on equal seeds giving equal bursts.
 */
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/recording_device.h"
#include "engine/render/sprite_drawer.h"
#include "engine/render/texture_cache.h"
#include "support/test_engine.h"

using engine::Node;
using engine::ParticleSystem;

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // Equal speed limits and no lifetime jitter make every particle fly at 5 and live one second, so
  // the tests can name exact times and counts.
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
  // The time scale is static and would otherwise carry over into the next test.
  void TearDown() override { engine::Time::SetTimeScale(1); }

  // Distance of the farthest particle from the node's position at (2, 3). It is 0 both for a burst
  // that has not moved and for no particles at all, so the tests check the count beside it.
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
  // Play comes while time still runs, and only then is the game paused. On the scaled clock the
  // six steps must neither move nor age the burst; on the unscaled one they move it.
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.unscaled ? "unscaled clock" : "scaled clock");
    effect->Stop();
    effect->useUnscaledTime = c.unscaled;
    effect->Play();
    engine::Time::SetTimeScale(0);
    game.Step(6);
    EXPECT_EQ(Spread() > 0.1f, c.moves);
    // Ten, not twenty, in the second round: Stop and Play between them must leave nothing of the
    // first burst.
    EXPECT_EQ(effect->Particles().size(), 10u);
    engine::Time::SetTimeScale(1);
  }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
  effect->Play();
  // 0.9 seconds is just short of the one-second lifetime; the next 0.2 brings the total to 1.1 and
  // past it.
  game.Advance(0.9f);
  EXPECT_EQ(effect->Particles().size(), 10u);
  game.Advance(0.2f);
  EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(ParticleSystemTest, GravityPullsDownAndDragSlows) {
  // Direction 0 with no spread sends the whole burst along +x, so any downward speed found later
  // is gravity's work.
  effect->directionDegrees = 0;
  effect->spreadDegrees = 0;
  effect->gravity = 10;
  effect->Play();
  // Simulate moves the effect directly, without a game step. The two calls add up to 0.7 seconds,
  // inside the lifetime, so front() still has a particle to return.
  effect->Simulate(0.5f);
  const auto flying = effect->Particles().front();
  EXPECT_LT(flying.velocity.y, 0.0f);
  EXPECT_LT(flying.position.y, 3.0f);
  EXPECT_GT(flying.position.x, 2.0f);
  effect->drag = 1.5f;
  // Gravity changes only the y velocity, so a drop in x can be put down to drag.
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
  // The new component is built from the copy and takes over its settings, the seed among them.
  // Being attached to a node, it does emit.
  auto* copy = twin->AddComponent<ParticleSystem>(other);
  copy->Play();
  // The sizes must agree before the loop, which indexes both lists by the same i.
  ASSERT_EQ(copy->Particles().size(), effect->Particles().size());
  for (size_t i = 0; i < copy->Particles().size(); ++i)
    EXPECT_EQ(copy->Particles()[i].velocity, effect->Particles()[i].velocity);
}

TEST_F(ParticleSystemTest, LowQualityEmitsFewer) {
  const int level = engine::QualitySettings::GetQualityLevel();
  engine::QualitySettings::SetQualityLevel(0);
  effect->Play();
  // The level counts at the moment of Play, so it can be put back before the check. At level 0 the
  // burst of 10 becomes 5.
  engine::QualitySettings::SetQualityLevel(level);
  EXPECT_EQ(effect->Particles().size(), 5u);
}

// A confetti burst from a node at the world's origin, under a parent of the given scale.
ParticleSystem* BurstUnder(engine::Vec3 parentScale, const std::string& name) {
  // The scale sits on the parent, so the emitter has to pick it up through the hierarchy rather
  // than from its own local scale.
  Node* parent = Node::Create(name);
  parent->SetLocalScale(parentScale);
  Node* emitter = Node::Create("Emitter", parent);
  auto* burst = emitter->AddComponent<ParticleSystem>();
  burst->UseConfettiPreset();
  // Count and seed are set after the preset so that they win over whatever it sets. The fixed seed
  // and the same 0.4 seconds make any two of these bursts comparable index by index.
  burst->burstCount = 12;
  burst->seed = 7;
  burst->Play();
  burst->Simulate(0.4f);
  return burst;
}

struct ScaleCase {
  engine::Vec3 scale;
  const char* what;
};
const ScaleCase kScales[] = {
    {{1, 1, 1}, "unscaled"},
    {{0.5f, 0.5f, 1}, "shrunk"},
    {{40, 40, 1}, "a level preview's scale"},
    {{108, 108, 1}, "a camera unit on a canvas"},
    {{2, 3, 1}, "stretched"},
    {{-2, 2, 1}, "mirrored"},
};

TEST_F(ParticleSystemTest, ABurstUnderAScaledNodeFliesScaledByIt) {
  const ParticleSystem& reference = *BurstUnder({1, 1, 1}, "Reference");
  for (const ScaleCase& c : kScales) {
    SCOPED_TRACE(c.what);
    const ParticleSystem& scaled = *BurstUnder(c.scale, c.what);
    ASSERT_EQ(scaled.Particles().size(), reference.Particles().size());
    for (size_t i = 0; i < scaled.Particles().size(); ++i) {
      // With scale 40, a reference particle at x = 0.5 must be found at 20, give or take 0.0401.
      // With scale -2 the expected x changes sign, and fabs keeps the tolerance positive.
      const auto& p = scaled.Particles()[i];
      const auto& r = reference.Particles()[i];
      // Gravity and drag act in the node's units too, so the whole flight is the reference's, scaled.
      EXPECT_NEAR(p.position.x, r.position.x * c.scale.x, 1e-3f * std::fabs(c.scale.x) + 1e-4f);
      EXPECT_NEAR(p.position.y, r.position.y * c.scale.y, 1e-3f * std::fabs(c.scale.y) + 1e-4f);
      EXPECT_NEAR(p.velocity.x, r.velocity.x * c.scale.x, 1e-3f * std::fabs(c.scale.x) + 1e-4f);
      EXPECT_NEAR(p.velocity.y, r.velocity.y * c.scale.y, 1e-3f * std::fabs(c.scale.y) + 1e-4f);
    }
  }
}

// Seen at k pixels per unit, a burst under a node scaled by s must draw exactly what the
// unscaled burst draws at k·s pixels per unit: the same places, sizes and colours.
TEST_F(ParticleSystemTest, ABurstUnderAScaledNodeDrawsAtItsScale) {
  const ParticleSystem& reference = *BurstUnder({1, 1, 1}, "Reference");
  for (const ScaleCase& c : kScales) {
    // The mirrored case drops out here too, since -2 differs from 2. The scales 1, 0.5, 40 and 108
    // remain.
    if (c.scale.x != c.scale.y) continue;  // one pixels-per-unit figure cannot stretch
    SCOPED_TRACE(c.what);
    const ParticleSystem& scaled = *BurstUnder(c.scale, c.what);
    testing_support::RecordingDevice device;
    engine::TextureCache cache(device);
    engine::SpriteDrawer drawer(device, cache);
    constexpr float kPixelsPerUnit = 60;
    // For scale 40 the reference is drawn at 2400 pixels a unit and the scaled burst at 60; both
    // must come to the same pixels.
    drawer.SetSpace({270, 480}, kPixelsPerUnit * c.scale.x);
    reference.Draw(drawer);
    // A copy, because the same list is cleared and filled again by the second drawing.
    const std::vector<engine::TextureDraw> expected = device.draws;
    device.draws.clear();
    drawer.SetSpace({270, 480}, kPixelsPerUnit);
    scaled.Draw(drawer);
    // Without this, two empty lists would pass as equal.
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(device.draws.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      // Grows with the drawn size: 0.007 pixels at scale 1, about 0.65 at scale 108.
      const float tolerance = 1e-4f * kPixelsPerUnit * std::fabs(c.scale.x) + 1e-3f;
      EXPECT_NEAR(device.draws[i].centre.x, expected[i].centre.x, tolerance);
      EXPECT_NEAR(device.draws[i].centre.y, expected[i].centre.y, tolerance);
      EXPECT_NEAR(device.draws[i].size.x, expected[i].size.x, tolerance);
      EXPECT_NEAR(device.draws[i].size.y, expected[i].size.y, tolerance);
      EXPECT_EQ(device.draws[i].tint, expected[i].tint);
    }
  }
}

}  // namespace
