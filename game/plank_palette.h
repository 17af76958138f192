#pragma once
#include <vector>

#include "engine/core/math_types.h"
#include "game/level_template.h"

// The colours planks are drawn in. A level picks its own colours; where two planks that overlap
// on the board come out nearly alike, the one drawn on top is made lighter or darker until the
// eye can part them. The result depends on the level alone.
class PlankPalette {
 public:
  // The shades a level may give its planks, as level files spell them. Any two can share a board,
  // so each pair, and each against the board, stays apart also for eyes missing one kind of cone
  // (orange, green, blue, violet, rust, lime, teal, mauve); they differ in lightness as much as in
  // hue, since lightness is what every kind of colour blindness keeps.
  static constexpr const char* kShades[] = {"#e37d07", "#719779", "#10c4ff", "#8a73d7",
                                            "#b85728", "#dcfa00", "#1a8789", "#b884b7"};

  // Colours a shade apart by less than this read as one piece where the planks cross.
  static constexpr float kMinDistance = 0.16f;

  // One colour per plank of the level, in the level's order.
  static std::vector<engine::Color> Separate(const std::vector<LevelTemplate::Plank>& planks);
  // A perceptual distance between two colours: 0 alike, about 1 black against white.
  static float Distance(engine::Color a, engine::Color b);
  // `top` moved in lightness until it stands kMinDistance from `below` (or as far as it can).
  static engine::Color Nudge(engine::Color top, engine::Color below);
  // Whether two planks' pictures cover a common part of the board.
  static bool Overlap(const LevelTemplate::Plank& a, const LevelTemplate::Plank& b);

 private:
  static engine::Color Mix(engine::Color c, float toward, float t);
  static float Luma(engine::Color c);
};
