/*
 * Checks the fixed table of layer names and numbers and the bit masks built from it. Layer n is
 * bit n of an int, so valid numbers run from 0 to 31.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/layer_mask.h"

using engine::LayerMask;

namespace {

TEST(LayerMask, NamesAndLayersMatchBothWays) {
  struct Case {
    std::string name;
    int layer;
  };
  const std::vector<Case> cases = {{"Default", 0}, {"UI", 5}, {"Bolt", 6}, {"Hole", 8}, {"Bar1", 9}, {"Bar7", 15}};
  for (const Case& c : cases) {
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name) << c.layer;
  }
}

TEST(LayerMask, UnnamedAndUnknownGiveNothing) {
  // Lookup is case sensitive, so "bolt" does not find "Bolt".
  for (const std::string name : {"", "bolt", "Bar8", "Bar0", "Wall"}) EXPECT_EQ(LayerMask::NameToLayer(name), -1) << name;
  for (int layer : {1, 7, 16, 31, -1, 32}) EXPECT_EQ(LayerMask::LayerToName(layer), "") << layer;
}

TEST(LayerMask, MasksCombineTheNamedLayers) {
  EXPECT_EQ(LayerMask::GetMask({"Bolt"}), 1 << 6);
  // An unknown name adds no bit and leaves the others intact.
  EXPECT_EQ(LayerMask::GetMask({"Bolt", "Bar1", "Bar7", "nope"}), (1 << 6) | (1 << 9) | (1 << 15));
  // Bits are combined with OR; adding them would turn the repeated name into bit 9.
  EXPECT_EQ(LayerMask::GetMask({"Hole", "Hole"}), 1 << 8);
  EXPECT_EQ(LayerMask::GetMask({}), 0);
  const int bars = LayerMask::GetMask({"Bar1", "Bar2", "Bar3", "Bar4", "Bar5", "Bar6", "Bar7"});
  EXPECT_TRUE(LayerMask::Contains(bars, 12));
  EXPECT_FALSE(LayerMask::Contains(bars, 8));
  // A mask of -1 has every bit set, so only a range check can reject 32.
  EXPECT_FALSE(LayerMask::Contains(-1, 32)) << "out of range is never contained";
}

}  // namespace
