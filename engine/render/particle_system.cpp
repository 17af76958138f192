#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/quality_settings.h"
#include "engine/render/sprite_drawer.h"
#include "engine/render/sprite_placement.h"

namespace engine {

// Sets fields but emits nothing; call Play afterwards. Falling slips approach gravity / drag, here
// 9 / 1.6 or about 5.6 node units per second, which gives the slow tumble.
void ParticleSystem::UseConfettiPreset() {
  sprite = Sprite{SpriteKind::Confetti, {0.26f, 0.14f}};
  burstCount = 90;
  lifetime = 2.6f;
  lifetimeJitter = 0.6f;
  speedMin = 7;
  speedMax = 15;
  directionDegrees = 90;
  spreadDegrees = 80;
  gravity = 9;
  drag = 1.6f;
  startScaleMin = 0.8f;
  startScaleMax = 1.3f;
  endScale = 1;
  spinMax = 540;
  flutterHz = 2.5f;
  fadeOutShare = 0.25f;
  colors = {Color::FromRgb(0xff4d6d), Color::FromRgb(0xffc93c), Color::FromRgb(0x4dd87a),
            Color::FromRgb(0x3fa7ff), Color::FromRgb(0xb36bff), Color::FromRgb(0xff8a3d)};
}

// The spread of 360 covers the full circle, so directionDegrees has no visible effect here. Strong
// drag stops the puff near its origin while endScale more than doubles its size.
void ParticleSystem::UseBlastPuffPreset() {
  sprite = Sprite{SpriteKind::Puff, {0.7f, 0.7f}};
  burstCount = 14;
  lifetime = 0.75f;
  lifetimeJitter = 0.2f;
  speedMin = 1;
  speedMax = 4.5f;
  directionDegrees = 90;
  spreadDegrees = 360;
  gravity = -0.8f;  // smoke drifts up a little
  drag = 3;
  startScaleMin = 0.6f;
  startScaleMax = 1.1f;
  endScale = 2.2f;
  spinMax = 120;
  flutterHz = 0;
  fadeOutShare = 0.6f;
  colors = {Color::FromRgb(0xffffff), Color::FromRgb(0xfff1cf), Color::FromRgb(0xffd08a), Color::FromRgb(0xe8e1d8)};
}

float ParticleSystem::Random() {
  if (!seeded_) {
    // The seed is read once, at the first draw, so changing it later has no effect. Zero is
    // replaced by 1 because the shifts below would keep a zero state at zero.
    rngState_ = seed ? seed : 1;
    seeded_ = true;
  }
  rngState_ ^= rngState_ << 13;
  rngState_ ^= rngState_ >> 17;
  rngState_ ^= rngState_ << 5;
  // The low 24 bits fit a float exactly, so the largest result stays just below 1.
  return static_cast<float>(rngState_ & 0xffffff) / static_cast<float>(0x1000000);
}

ParticleSystem::Particle ParticleSystem::Emit(Vec2 origin, Vec2 unitScale) {
  Particle p;
  // Every Random call advances the shared state, so reordering or adding calls here changes the
  // bursts that a given seed produces.
  const float angle = (directionDegrees + (Random() - 0.5f) * spreadDegrees) * kDegToRad;
  const float speed = Lerp(speedMin, speedMax, Random());
  p.position = origin;
  p.unitScale = unitScale;
  p.velocity = {std::cos(angle) * speed * unitScale.x, std::sin(angle) * speed * unitScale.y};
  // The floor keeps the lifetime above zero when the jitter exceeds it; Draw divides by it.
  p.lifetime = std::max(0.05f, lifetime + (Random() * 2 - 1) * lifetimeJitter);
  p.scale = Lerp(startScaleMin, startScaleMax, Random());
  p.angleDegrees = Random() * 360;
  p.spinDegrees = (Random() * 2 - 1) * spinMax;
  p.flutterPhase = Random() * 2 * kPi;
  p.color = colors.empty() ? Color{} : colors[static_cast<size_t>(Random() * colors.size()) % colors.size()];
  return p;
}

void ParticleSystem::Play() {
  if (!GetNode()) return;
  const Vec2 origin = GetNode()->Position().xy();
  const Vec2 unitScale = GetNode()->LossyScale().xy();
  // At least one particle leaves even at a burstCount of 0. At a fraction of 0.5, 90 become 45.
  const int count = std::max(1, static_cast<int>(std::lround(burstCount * QualitySettings::ParticleFraction())));
  for (int i = 0; i < count; ++i) particles_.push_back(Emit(origin, unitScale));
}

// The random state is kept, so the next burst continues the sequence instead of repeating the
// first.
void ParticleSystem::Stop() { particles_.clear(); }

void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity * keep;
    p.velocity.y -= gravity * p.unitScale.y * dt;
    p.position = p.position + p.velocity * dt;
    p.angleDegrees += p.spinDegrees * dt;
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
      particles_.end());
}

void ParticleSystem::Draw(SpriteDrawer& drawer) const {
  const Material& material = EffectiveMaterial();
  for (const Particle& p : particles_) {
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const float fadeStart = 1.0f - fadeOutShare;
    const float alpha = life <= fadeStart ? 1.0f : std::max(0.0f, (1.0f - life) / std::max(fadeOutShare, 1e-3f));
    // Painted at the size one unit of the emitting node shows, so a burst on a canvas is not
    // blown up from a texture a few pixels wide.
    Sprite shown = sprite;
    shown.size = {sprite.size.x * std::fabs(p.unitScale.x), sprite.size.y * std::fabs(p.unitScale.y)};
    const float scale = p.scale * Lerp(1.0f, endScale, life);
    SpritePlacement placement;
    placement.centre = p.position;
    placement.size = shown.size * scale;
    placement.angleDegrees = p.angleDegrees;
    // A paper slip turning over shows as its width shrinking and growing again.
    if (flutterHz > 0)
      placement.tiltDegrees.y = std::fmod(p.flutterPhase + p.age * flutterHz * 2 * kPi, 2 * kPi) / kDegToRad;
    placement.paintAtSpriteSize = true;
    const Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a * alpha};
    drawer.DrawSprite(shown, placement, c, material);
  }
}

}  // namespace engine
