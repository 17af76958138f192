#include "game/layers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/layer_mask.h"
#include "support/test_game.h"

namespace {

using engine::LayerMask;
using testing_support::TestGame;

// The game's names are what its code and the level format mean by each layer.
TEST(Layers, TheGameNamesItsLayersWhenItStarts) {
  TestGame game;
  struct Case {
    std::string name;
    int layer;
  };
  const std::vector<Case> cases = {{"Default", 0}, {"UI", Layers::kUi},           {"Bolt", 6},
                                   {"Hole", 8},    {"Bar1", Layers::kFirstPlank}, {"Bar7", Layers::kLastPlank}};
  for (const Case& c : cases) {
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name) << c.layer;
  }
  for (const std::string name : {"Bar0", "Bar8", "bolt"}) EXPECT_EQ(LayerMask::NameToLayer(name), -1) << name;
}

TEST(Layers, TheCoverMaskHoldsTheBoltsAndEveryPlankLayer) {
  TestGame game;
  EXPECT_EQ(Layers::CoverMask(), LayerMask::GetMask({"Bolt", "Bar1", "Bar2", "Bar3", "Bar4", "Bar5", "Bar6", "Bar7"}));
  EXPECT_FALSE(LayerMask::Contains(Layers::CoverMask(), Layers::kHole));
  EXPECT_FALSE(LayerMask::Contains(Layers::CoverMask(), Layers::kFastening));
}

}  // namespace
