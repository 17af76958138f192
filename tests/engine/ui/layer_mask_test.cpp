#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/layer_mask.h"
#include "support/test_engine.h"

using engine::LayerMask;
using testing_support::TestEngine;

namespace {

TEST(LayerMask, TheEngineNamesItsOwnLayersAndAGameNamesTheRest) {
  TestEngine engine;
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Bolt"), -1) << "the engine knows no game's layers";
  LayerMask::Name(6, "Bolt");
  LayerMask::Name(40, "Nowhere");
  EXPECT_EQ(LayerMask::NameToLayer("Bolt"), 6);
  EXPECT_EQ(LayerMask::LayerToName(6), "Bolt");
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1) << "out of range is not named";
}

TEST(LayerMask, NamesBelongToTheirEngine) {
  {
    TestEngine first;
    LayerMask::Name(6, "Bolt");
  }
  TestEngine second;
  EXPECT_EQ(LayerMask::NameToLayer("Bolt"), -1);
}

TEST(LayerMask, UnnamedAndUnknownGiveNothing) {
  TestEngine engine;
  for (const std::string name : {"", "default", "Wall"}) EXPECT_EQ(LayerMask::NameToLayer(name), -1) << name;
  for (int layer : {1, 7, 16, 31, -1, 32}) EXPECT_EQ(LayerMask::LayerToName(layer), "") << layer;
}

TEST(LayerMask, MasksCombineTheNamedLayers) {
  TestEngine engine;
  LayerMask::Name(6, "Bolt");
  LayerMask::Name(9, "Bar1");
  LayerMask::Name(15, "Bar7");
  EXPECT_EQ(LayerMask::GetMask({"Bolt"}), 1 << 6);
  EXPECT_EQ(LayerMask::GetMask({"Bolt", "Bar1", "Bar7", "nope"}), (1 << 6) | (1 << 9) | (1 << 15));
  EXPECT_EQ(LayerMask::GetMask({"UI", "UI"}), 1 << 5);
  EXPECT_EQ(LayerMask::GetMask({}), 0);
  EXPECT_TRUE(LayerMask::Contains(1 << 12, 12));
  EXPECT_FALSE(LayerMask::Contains(1 << 12, 8));
  EXPECT_FALSE(LayerMask::Contains(-1, 32)) << "out of range is never contained";
}

}  // namespace
