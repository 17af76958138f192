#include "game/piece_feedback.h"

#include <cmath>
#include <numbers>

#include "audio/audio_manager.h"
#include "engine/core/node.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

namespace {
constexpr float kWiggleTurns = 2.0f;
// How far towards white a flash goes at its brightest.
constexpr float kFlashStrength = 0.55f;

float Towards(float from, float to, float k) { return from + (to - from) * k; }
}  // namespace

void PieceFeedback::Wiggle(engine::Node* marker, float degrees) {
  if (!marker) return;
  // A wiggle already playing ends first, so the marker always comes back upright.
  engine::Tweens::Kill(marker, true);
  engine::Tweens::Value(0.0f, 1.0f, kSeconds,
                        [marker, degrees](float t) {
                          const float swing = std::sin(t * kWiggleTurns * 2 * std::numbers::pi_v<float>) * (1 - t);
                          const engine::Vec3 e = marker->LocalEulerAngles();
                          marker->SetLocalEulerAngles({e.x, e.y, degrees * swing});
                        })
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true)
      .SetTarget(marker);
}

void PieceFeedback::Flash(engine::SpriteRenderer* sprite) {
  if (!sprite) return;
  engine::Tweens::Kill(sprite, true);
  const engine::Color base = sprite->color;
  engine::Tweens::Value(0.0f, 1.0f, kSeconds,
                        [sprite, base](float t) {
                          const float k = kFlashStrength * std::sin(t * std::numbers::pi_v<float>);
                          sprite->color = {Towards(base.r, 1, k), Towards(base.g, 1, k), Towards(base.b, 1, k), base.a};
                        })
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true)
      .SetTarget(sprite)
      .OnComplete([sprite, base] { sprite->color = base; });
}

void PieceFeedback::PlayRefused() { AudioManager::Instance()->PlaySoundEffect(kRefusedClip, 1, 0, true); }
