#pragma once
#include <string>

#include "game/level_template.h"
#include "game/layers.h"

namespace engine {
class Node;
}

// Turns a level template into the node tree the game plays on: planks with bodies, compound
// colliders, wood and fastening points; bolts with their heads and padlocks; board holes with
// their art, padlocks and reward badges; key and wall triggers.
class LevelBuilder {
 public:
  // Makes "Levels/N" loadable from content/Levels/N.json. A broken file is logged with the
  // parser's message and loads as missing.
  static void RegisterTemplateReader();

  static engine::Node* Build(const LevelTemplate& level, engine::Node* parent);

  static constexpr int kBoltLayer = Layers::kBolt;
  static constexpr int kFasteningLayer = Layers::kFastening;
  static constexpr int kHoleLayer = Layers::kHole;
  // Bolts are drawn over every plank, holes under them.
  static constexpr int kBoltSortingOrder = 200;
  static constexpr int kHoleSortingOrder = -50;
  // A key's trigger: generous, so a plank passing over it is sure to touch it.
  static constexpr float kKeyRadius = 0.45f;

 private:
  static void BuildPlank(const LevelTemplate::Plank& plank, int index, engine::Node* level);
  static void BuildBolt(const LevelTemplate::Bolt& bolt, int index, engine::Node* level);
  static void BuildHole(const LevelTemplate::Hole& hole, int index, engine::Node* level);
  static void BuildKey(const LevelTemplate::Key& key, int index, engine::Node* level);
  static void BuildWall(const LevelTemplate::Wall& wall, int index, engine::Node* level);
};
