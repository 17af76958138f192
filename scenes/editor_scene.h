#pragma once

// The level editor's scene, built in code: the board as the game scene shows it with the
// editor's lattice of points over it, the marks for the chosen plank and for an error's piece,
// and the editor's buttons above and below the board.
class EditorScene {
 public:
  static void Build();
  // The board is shown a little smaller than in the game, to leave room for the buttons.
  static constexpr float kViewHalfHeight = 11.2f;
};
