#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// A burst of sprite particles: Play emits burstCount particles at once from the node's world
// position, each flies off with its own speed and spin, falls under gravity, slows by drag and
// fades out at the end of its life. The particles live in world space, so moving the node does
// not drag the ones already flying. The system is its own renderer: its sorting layer and order
// place the whole burst in the draw list.
//
// Speeds, gravity and sizes are in the node's own units: each particle takes the node's world
// scale at its emission, so a burst placed under a scaled node (world content shown on a canvas,
// where a unit is a reference pixel times the canvas scale) keeps the shape it has in the world.
//
// Time runs on the scaled clock unless useUnscaledTime is set (effects that must play while the
// game is paused with a time scale of 0). The same seed gives the same burst.
class ParticleSystem : public CloneableComponent<ParticleSystem, Renderer> {
 public:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float scale = 1;
    float angleDegrees = 0;
    float spinDegrees = 0;  // per second
    float flutterPhase = 0;
    Vec2 unitScale{1, 1};  // the node's world scale when the particle left it
    Color color;
  };

  Sprite sprite{SpriteKind::Spark, {0.3f, 0.3f}};
  bool playOnAwake = false;
  bool useUnscaledTime = false;
  int burstCount = 30;
  float lifetime = 1.5f;             // seconds
  float lifetimeJitter = 0.3f;       // ± seconds
  float speedMin = 2, speedMax = 6;  // node units per second
  float directionDegrees = 90;       // counter-clockwise from +x: 90 is up
  float spreadDegrees = 360;         // the cone the particles leave in, around the direction
  float gravity = 0;                 // node units per second², downwards
  float drag = 0;                    // share of the speed lost per second
  float startScaleMin = 1, startScaleMax = 1;
  float endScale = 1;         // size at the end of life, as a share of the start size
  float spinMax = 0;          // degrees per second, either way
  float flutterHz = 0;        // confetti: how fast each slip turns over
  float fadeOutShare = 0.3f;  // the last part of a life in which a particle fades out
  std::vector<Color> colors{Color{}};
  Color tint;
  uint32_t seed = 1;

  // A celebration: a fountain of coloured paper slips that tumble down.
  void UseConfettiPreset();
  // A blast: a quick puff of smoke that swells and fades where it was played.
  void UseBlastPuffPreset();

  // The renderer that sorts the burst into the draw list (the system itself).
  Renderer& GetRenderer() { return *this; }

  // Emits a burst (on top of any still flying) and starts the clock.
  void Play();
  // Stops the effect and clears its particles.
  void Stop();
  bool IsPlaying() const { return !particles_.empty(); }
  const std::vector<Particle>& Particles() const { return particles_; }

  void Start() override;
  void Update() override;
  void Draw(SpriteDrawer& drawer) const override;

  // Advances the particles by dt seconds; Update calls it with the chosen clock's frame time.
  void Simulate(float dt);

 private:
  float Random();  // uniform in [0, 1)
  Particle Emit(Vec2 origin, Vec2 unitScale);

  std::vector<Particle> particles_;
  uint32_t rngState_ = 0;
  bool seeded_ = false;
};

}  // namespace engine
