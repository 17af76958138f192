#pragma once
#include <vector>

#include "engine/core/math_types.h"

namespace engine {

// The procedural art the renderer can draw. Every kind is painted as vector shapes, so the game
// needs no image files; the tint of the drawing component colours it.
enum class SpriteKind {
  None,
  Rect,
  RoundedRect,  // dialog panels, buttons (cornerRadius)
  Circle,
  Plank,         // wooden plank with rounded ends, grain, and holes cut through
  Bolt,          // metal bolt head with a slot and a shadow
  BoltShank,     // the threaded shank that shows below a bolt lifted off the board
  BoardHole,     // a hole in the board with a rim
  Board,         // the board background with its frame
  LockMarker,    // padlock
  RewardMarker,  // video badge with a "+"
  Key,
  Coin,
  ScrewIcon,
  BombIcon,
  Hand,  // the pointing hand of the guides
  Star,
  Gear,
  RestartIcon,
  Glow,         // soft radial light
  Halo,         // a ring of soft light hugging a round piece's rim, clear inside
  Backdrop,     // full-screen sky gradient behind the board
  Panel,        // dialog panel: soft vertical gradient, border, inner highlight (cornerRadius)
  Button,       // raised pill or rounded button with a darker lip below (cornerRadius)
  SwitchTrack,  // the track of a toggle switch
  SwitchKnob,   // the round knob of a toggle switch
  BarTrack,     // the sunken track of a progress bar (cornerRadius)
  BarFill,      // the glossy fill of a progress bar (cornerRadius)
  Puff,         // a soft round cloud of smoke
  Spark,        // a four-pointed glint
  Confetti,     // one paper confetti piece
};

struct Sprite {
  SpriteKind kind = SpriteKind::Rect;
  Vec2 size{1, 1};            // world units for scene sprites, reference pixels for UI images
  float cornerRadius = 0;     // RoundedRect
  std::vector<Vec2> holes{};  // Plank: hole centres relative to the sprite centre
  float holeRadius = 0;       // Plank
  unsigned seed = 0;          // variation of the wood grain
  int variant = 0;            // Bolt: 0 a cross slot, 1 a single slot; Plank: its layer (9 and up
                              // wear that layer's mark)
};

}  // namespace engine
