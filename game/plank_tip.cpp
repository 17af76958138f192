#include "game/plank_tip.h"

#include <cmath>
#include <cstdint>
#include <random>

#include "engine/core/node.h"
#include "engine/physics/rigidbody2d.h"
#include "game/bar.h"
#include "game/game_manager.h"

bool PlankTip::StandsOn(const Bar& bar, engine::Vec2 bolt) {
  const engine::Vec2 up = bar.GetNode()->Position().xy() - bolt;
  if (up.y <= 0) return false;
  return std::atan2(std::fabs(up.x), up.y) < kUprightDegrees * engine::kDegToRad;
}

void PlankTip::TipIfStanding(Bar& bar, engine::Vec2 bolt) {
  if (!StandsOn(bar, bolt)) return;
  auto* body = bar.GetNode()->GetComponent<engine::Rigidbody2D>();
  const GameManager* gm = GameManager::instance.Get();
  if (!body || !gm) return;
  body->SetAngularVelocity(body->AngularVelocity() + TurnOf(gm->LevelNumber(), bar.index));
}

float PlankTip::TurnOf(int level, int plank) {
  // The seed sequence and the generator are defined to the bit by the standard, unlike its
  // distributions, so every platform draws the same turn.
  std::seed_seq seed{level, plank};
  std::mt19937 draw(seed);
  const std::uint32_t bits = draw();
  const float share = static_cast<float>(bits >> 1) / static_cast<float>(1u << 31);
  const float size = kLeastTurn + (kMostTurn - kLeastTurn) * share;
  return (bits & 1u) ? size : -size;
}
