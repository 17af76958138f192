#pragma once
#include "engine/render/sprite.h"

namespace engine {

// How the drawer treats a kind of sprite beyond its texture: whether it casts a soft shadow on
// what lies beneath it and how far (a share of its shorter side, down and to the right: the
// light comes from the top left).
struct SpriteStyle {
  bool castsShadow = false;
  float shadowOffset = 0.06f;
  float shadowAlpha = 0.35f;
  // Upright, only the part in view is painted and drawn: for art larger than the view (the sky
  // behind the board), whose whole picture would cost twice the memory of what is seen.
  bool cropToView = false;
  // The same picture in every scene (the sky, the board): its textures are kept when a scene
  // goes, since the next one draws them again at once and they are the slowest to paint.
  bool sharedAcrossScenes = false;

  static const SpriteStyle& For(SpriteKind kind);
};

}  // namespace engine
