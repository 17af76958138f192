#include "scenes/daily_rewards_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "screens/daily_rewards_panel.h"
#include "support/test_game.h"

namespace {

using engine::Node;
using engine::Rect;

Rect RectOf(const Node* node) { return node->GetComponent<engine::RectTransform>()->WorldRect(); }

// Edges are inclusive: a part flush with the card's border still counts as inside.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.XMin() >= outer.XMin() && inner.XMax() <= outer.XMax() && inner.YMin() >= outer.YMin() &&
         inner.YMax() <= outer.YMax();
}

// The comparisons are strict, so parts that only share an edge do not overlap. With x ranges 0 to
// 10 and 10 to 20, the test 10 < 10 fails and the result is false.
bool Overlap(const Rect& a, const Rect& b) {
  return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

// The real game scene, with the daily screen opened and its pop-in finished.
class DailyRewardsLayoutTest : public ::testing::Test {
 protected:
  // Both values must be stored before StartLevel, which decides whether to offer the screen. A
  // claimday of 0 matches no day of the month, so today counts as unclaimed whatever the date of
  // the run.
  DailyRewardsLayoutTest() {
    GameData::Guide = true;
    engine::Prefs::SetInt("claimday", 0);
    game.StartLevel(2);
    // The dialog and its buttons start at scale 0 and need 0.8 s to grow in, so nothing is
    // measured before that.
    game.Advance(1.0f);
  }
  DailyRewardsPanel& Panel() const { return *game.Gm().DailyPanel->GetComponent<DailyRewardsPanel>(); }

  testing_support::TestGame game;
};

TEST_F(DailyRewardsLayoutTest, EveryDayItemHasTheNodesTheScreenFills) {
  const DailyRewardsPanel& panel = Panel();
  // Fatal on purpose, since the loop below indexes the list up to kDays.
  ASSERT_EQ(panel.dayitems.size(), static_cast<size_t>(DailyRewardsPanel::kDays));
  for (int i = 0; i < DailyRewardsPanel::kDays; ++i) {
    SCOPED_TRACE("day " + std::to_string(i + 1));
    const Node* item = panel.dayitems[i].Get();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsDescendantOf(panel.container.Get()));
    ASSERT_GT(item->ChildCount(), 0);
    EXPECT_NE(item->GetChild(0)->GetComponent<engine::Text>(), nullptr) << "the caption is the first child";
    ASSERT_NE(item->FindChild("TextV"), nullptr);
    EXPECT_NE(item->FindChild("TextV")->GetComponent<engine::Text>(), nullptr);
    ASSERT_NE(item->FindChild("Claimed"), nullptr);
    EXPECT_GT(item->FindChild("Claimed")->ChildCount(), 0) << "the mark's picture pops in";
  }
}

TEST_F(DailyRewardsLayoutTest, DaysSitInTheCardWithoutOverlapAndDaySevenIsTheLargest) {
  const DailyRewardsPanel& panel = Panel();
  const Rect card = RectOf(panel.container.Get());
  // Indices 0 to 6 are the days, 7 is the plain claim button and 8 the doubled one, which is how
  // to read the part numbers in a failure message.
  std::vector<Rect> parts;
  for (const auto& item : panel.dayitems) parts.push_back(RectOf(item.Get()));
  parts.push_back(RectOf(panel.btnClaim->GetNode()));
  parts.push_back(RectOf(panel.btnClaim2->GetNode()));
  for (size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE("part " + std::to_string(i));
    EXPECT_TRUE(Inside(parts[i], card));
    for (size_t j = i + 1; j < parts.size(); ++j) EXPECT_FALSE(Overlap(parts[i], parts[j])) << "with part " << j;
  }
  const Rect seventh = parts[DailyRewardsPanel::kDays - 1];
  for (int i = 0; i < DailyRewardsPanel::kDays - 1; ++i) {
    EXPECT_EQ(parts[i].Size(), parts[0].Size()) << "days 1 to 6 share one size";
    EXPECT_GT(seventh.width * seventh.height, 2 * parts[i].width * parts[i].height);
  }
}

TEST_F(DailyRewardsLayoutTest, TheCardHasItsTitleAndTheVideoButtonItsBadge) {
  const DailyRewardsPanel& panel = Panel();
  std::vector<std::string> texts;
  for (const engine::Text* label : panel.container->GetComponentsInChildren<engine::Text>())
    texts.push_back(label->text);
  for (const char* expected : {"DAILY REWARD", "Claim", "Claim x2"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  EXPECT_NE(panel.btnClaim2->GetNode()->FindChild("Video"), nullptr);
  const Node* screen = panel.GetNode();
  EXPECT_EQ(screen->GetChild(screen->ChildCount() - 1), panel.block.Get()) << "the overlay lies over everything";
}

}  // namespace
