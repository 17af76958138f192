#pragma once
#include <string>

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

// Short answers drawn on a piece's pictures when the rules refuse a tap: they move or tint a
// marker or a sprite only, never a piece's node or collider, and they run on the unscaled clock
// so they also show while a tool has stopped the game's time.
class PieceFeedback {
 public:
  // A padlock (or any marker) shakes its head: a few turns back and forth that die away.
  static void Wiggle(engine::Node* marker, float degrees = kWiggleDegrees);
  // A sprite lights up and fades back to its own colour.
  static void Flash(engine::SpriteRenderer* sprite);
  // The soft clip of a refusal.
  static void PlayRefused();

  static constexpr float kSeconds = 0.3f;
  static constexpr float kWiggleDegrees = 18.0f;
  static constexpr float kWobbleDegrees = 5.0f;  // a freed plank's picture
  static constexpr const char* kRefusedClip = "Audio/Refused";
};
