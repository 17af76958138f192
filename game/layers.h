#pragma once

// The game's node layers, in one table: what the level format, the builder, the physics
// settings, the painters and the tools all mean by a layer number. Planks live on layers
// kFirstPlank to kLastPlank; two planks collide only on the same layer.
class Layers {
 public:
  static constexpr int kUi = 5;
  static constexpr int kBolt = 6;
  static constexpr int kFastening = 7;  // a plank's fastening points
  static constexpr int kHole = 8;
  static constexpr int kFirstPlank = 9;
  static constexpr int kLastPlank = 15;
  static constexpr int kPlankLayers = kLastPlank - kFirstPlank + 1;

  // Gives the game's layers their names ("Bolt", "Hole", "Bar1" to "Bar7") in the current
  // engine, for the code that asks for layers by name.
  static void NameThem();
  // The layers whose pieces cover a board hole: bolts and every plank.
  static int CoverMask();
};
