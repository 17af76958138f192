#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "platform/sdk_util.h"
#include "screens/coin_bar.h"
#include "screens/global_game_tip.h"
#include "screens/tool_shop_panel.h"
#include "tests/support/test_game.h"

namespace {

// Without an ad network a video is given up after six checks, a second apart on the unscaled clock.
constexpr float kVideoGiveUp = 6.5f;

using engine::Node;
using testing_support::TestGame;
using Tool = Enums::GameToolState;

// Two planks on free bolts, so that both tool buttons have something to act on.
const char* kShopLevel = R"({
  "planks": [ { "layer": 9, "order": 1, "holes": [[-2.0, 2.0], [2.0, 2.0]] },
              { "layer": 10, "order": 2, "holes": [[-2.0, -2.0], [2.0, -2.0]] } ],
  "bolts": [ { "at": [-2.0, 2.0] }, { "at": [2.0, 2.0] }, { "at": [-2.0, -2.0] }, { "at": [2.0, -2.0] } ],
  "holes": [ { "at": [-2.0, 2.0] }, { "at": [2.0, 2.0] }, { "at": [-2.0, -2.0] }, { "at": [2.0, -2.0] },
             { "at": [0.0, 5.5] } ]
})";
// ItemGet, AdsClick and the Item_Use text spell this number out as "Level_ID":3, so they must
// change along with it.
constexpr int kLevel = 3;
const std::string kScreens = "/Canvas/GameManager/";

// What tells the two shops apart, as the player and the statistics see it.
struct Shop {
  const char* name;
  const char* panel;       // node name under the level controller
  const char* toolButton;  // HUD button that opens the shop when the stock is empty
  // Points at the GameData counter itself, so Count() reads the present stock and not a copy taken
  // when the table was built.
  PrefInt* count;
  Tool tool;
  const char* buyType;
  const char* adPos;
};

const Shop kScrewShop{"Screw",     "ScrewShopPanel", "Screw Button", &GameData::ScrewCount,
                      Tool::Screw, "BuyScrew",       "AddScrew"};
const Shop kBombShop{"Bomb", "BombShopPanel", "Bomb Button", &GameData::BombCount, Tool::Bomb, "BuyBomb", "AddBomb"};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; otherwise
// it would dump the bytes of the struct.
void PrintTo(const Shop& shop, std::ostream* os) { *os << shop.name << " shop"; }

class ToolShopTest : public ::testing::TestWithParam<Shop> {
 protected:
  // GameData is static, so the stock is put to zero for each test. That zero is also what makes
  // the tool button open the shop instead of arming the tool.
  void SetUp() override {
    GameData::Guide = true;
    GameData::ScrewCount = 0;
    GameData::BombCount = 0;
    game.WriteLevel(kLevel, kShopLevel);
  }

  const Shop& S() const { return GetParam(); }
  int Count() const { return *S().count; }
  GameManager& Gm() { return game.Gm(); }
  std::string Path(const std::string& below = "") const {
    return kScreens + S().panel + (below.empty() ? "" : "/" + below);
  }
  // Looked up by path on every call, because StartLevel replaces the scene. A reference kept
  // across a StartLevel would refer to the old panel.
  ToolShopPanel& Panel() const { return *Node::Find(Path())->GetComponent<ToolShopPanel>(); }
  Node* ShopNode() const { return Node::Find(Path()); }
  bool ShopOpen() const { return ShopNode()->ActiveSelf(); }
  float Scale() const { return Panel().container->LocalScale().x; }
  bool Blocked() const { return Panel().block->ActiveSelf(); }
  engine::Button& CoinButton() const { return *Panel().btnCoin; }

  // These three act like a finger on the screen: while the overlay is up it swallows them. To
  // reach the panel in that state a test calls its OnClick method directly.
  void TapCoin() { game.TapUi(Path("Container/CoinOffer/BtnCoin")); }
  void TapFree() { game.TapUi(Path("Container/VideoOffer/BtnFree")); }
  void TapClose() { game.TapUi(Path("Container/Close")); }

  // Starts the level with `coins` and taps the empty tool's button.
  void OpenShop(int coins) {
    GameData::CoinCount = coins;
    game.StartLevel(kLevel);
    game.TapUi(kScreens + "GamePanel/" + S().toolButton);
  }
  // ... and lets the pop-in finish, with the events so far forgotten.
  void OpenShopFully(int coins) {
    // 0.5 s is more than the 0.37 s of delay and pop-in, so taps get through afterwards. Clearing
    // the events leaves Reported() with what the test itself causes.
    OpenShop(coins);
    game.Advance(0.5f);
    game.ClearEvents();
  }

  // Every event since the last ClearEvents, as "name {json}", parameters in order.
  std::vector<std::string> Reported() const {
    std::vector<std::string> lines;
    for (const TestGame::Event& e : game.Events()) lines.push_back(e.name + " " + e.params.ToJson());
    return lines;
  }
  std::string ItemGet(int num, const char* type, int all) const {
    return std::string("Item_Get {\"ItemType\":\"") + S().name +
           "\",\"Level_ID\":3,\"ItemNum\":" + std::to_string(num) + ",\"Type\":\"" + type +
           "\",\"ItemAll\":" + std::to_string(all) + "}";
  }
  std::string AdsClick() const {
    return std::string("Ads_Click {\"AdsType\":\"") + S().adPos + "\",\"Level_ID\":3,\"IsNew\":false}";
  }

  TestGame game;
};

TEST_P(ToolShopTest, AnEmptyToolOpensItsShopWhichPopsInOverTheFrozenBoard) {
  OpenShop(0);
  ASSERT_TRUE(ShopOpen());
  EXPECT_EQ(Gm().ToolState(), Tool::None) << "nothing to arm without stock";
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(Gm().coinBar->GetNode()->ActiveSelf()) << "the shop shows the balance";
  EXPECT_EQ(Gm().coinBar->coinText->text, "0");
  EXPECT_TRUE(Blocked());
  EXPECT_LT(Scale(), 0.2f) << "the pop-in has only just begun";

  // 0.02 s of delay and 0.35 s of pop, on the unscaled clock although the game is paused.
  float peak = 0;
  // 18 frames are 0.3 s, short of the 0.37 s the opening takes, so the overlay must be up in each
  // of them. The 0.1 s that follows brings the total to 0.4 s, past the end.
  for (int frame = 0; frame < 18; ++frame) {
    game.Step();
    peak = std::max(peak, Scale());
    EXPECT_TRUE(Blocked()) << "taps are held off while the dialog moves";
  }
  game.Advance(0.1f);
  EXPECT_GT(peak, 1.0f) << "the dialog overshoots as it pops in";
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(Blocked());
}

TEST_P(ToolShopTest, TheCoinOfferCanBeTakenOnlyWithTheFullPrice) {
  struct Case {
    int coins;
    bool affordable;
  };
  // 1999 and 2000 stand on either side of the price. The level is started anew for each case, and
  // since nothing is bought in the loop the stock stays at 0 and the tool button keeps opening the
  // shop.
  for (const Case& c : {Case{0, false}, Case{1999, false}, Case{2000, true}, Case{6500, true}}) {
    SCOPED_TRACE(c.coins);
    OpenShopFully(c.coins);
    EXPECT_EQ(CoinButton().interactable, c.affordable);
    if (c.affordable) continue;
    TapCoin();
    // A tap on a disabled button would prove only that the button is off; the direct call shows
    // that OnClickCoin checks the balance itself.
    Panel().OnClickCoin();  // a direct call changes nothing either
    EXPECT_EQ(GameData::CoinCount, c.coins);
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(ShopOpen());
    EXPECT_EQ(Gm().ToolState(), Tool::None);
    EXPECT_TRUE(Reported().empty()) << "no purchase, no event";
  }
}

TEST_P(ToolShopTest, EachShowingChecksThePriceAgain) {
  OpenShopFully(1999);
  EXPECT_FALSE(CoinButton().interactable);
  TapClose();
  game.Advance(0.4f);
  ASSERT_FALSE(ShopOpen());
  EXPECT_FALSE(Gm().coinBar->GetNode()->ActiveSelf()) << "leaving the shop hides the balance";

  // The balance changes while the shop is closed and the level is not restarted, so the button can
  // become available only by a new check when the same panel is shown again.
  GameData::CoinCount = 2000;
  game.TapUi(kScreens + "GamePanel/" + S().toolButton);
  ASSERT_TRUE(ShopOpen());
  EXPECT_TRUE(CoinButton().interactable);
}

TEST_P(ToolShopTest, BuyingWithCoinsPaysArmsTheToolAndReportsUseThenGain) {
  // Starting the level keeps this value, so the purchase has to add to it: 150 + 2000 = 2150.
  GameData::LevelUseCoin = 150;
  OpenShopFully(2000);
  TapCoin();

  EXPECT_EQ(GameData::CoinCount, 0);
  EXPECT_EQ(GameData::LevelUseCoin, 2150);
  EXPECT_EQ(Count(), 3);
  EXPECT_EQ(Gm().coinBar->coinText->text, "0") << "the bar shows the new balance at once";
  EXPECT_EQ(Gm().ToolState(), S().tool) << "armed at once";
  EXPECT_TRUE(Gm().toolPop->ActiveSelf());
  EXPECT_EQ((S().tool == Tool::Screw ? Gm().ScrewToolText : Gm().bombToolText)->text, "3");
  // The order matters: the spending comes first, with the 0 coins left as ItemAll, then the gain,
  // with the new stock of 3.
  EXPECT_EQ(Reported(), (std::vector<std::string>{
                            std::string("Item_Use {\"ItemType\":\"Gold\",\"Level_ID\":3,\"ItemNum\":2000,\"Type\":\"") +
                                S().buyType + "\",\"ItemAll\":0}",
                            ItemGet(3, "CoinLevel", 3)}));

  // The shop pops out in 0.25 s with the overlay up, and the balance goes with it.
  EXPECT_TRUE(Blocked());
  EXPECT_FALSE(Gm().coinBar->GetNode()->ActiveSelf());
  // 0.2 s and then 0.3 s after the purchase lie on either side of the 0.25 s pop-out: the panel
  // must still be active at the first and gone at the second.
  game.Advance(0.2f);
  EXPECT_TRUE(ShopOpen());
  game.Advance(0.1f);
  EXPECT_FALSE(ShopOpen());
  EXPECT_EQ(Gm().ToolState(), S().tool) << "the tool stays armed once the shop is gone";
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_P(ToolShopTest, ADeclinedVideoShowsTheToastAndLeavesTheShopOpen) {
  OpenShopFully(500);
  TapFree();
  // Long enough for the last check to fail, yet short enough that the toast, which lives about
  // 2.29 s, is still there to be read.
  game.Advance(kVideoGiveUp);

  EXPECT_EQ(Reported(), std::vector<std::string>{AdsClick()}) << "the tap is reported whether or not a video plays";
  ASSERT_TRUE(GlobalGameTip::instance);
  EXPECT_EQ(GlobalGameTip::instance->txtInfo->text, "The video is not ready. Please try again.");
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(GameData::CoinCount, 500);
  EXPECT_EQ(Gm().ToolState(), Tool::None);
  game.Advance(0.5f);
  EXPECT_TRUE(ShopOpen());
  EXPECT_FALSE(Blocked()) << "the overlay goes so the player can try again";
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_P(ToolShopTest, AGrantedVideoGivesOneToolFreeAndArmsIt) {
  SDKUtil::SetGrantVideos(true);
  GameData::LevelUseCoin = 40;
  OpenShopFully(2500);

  // Called directly, with no frame before the next checks, so they see the state between the
  // request and its answer. The two frames that follow deliver the answer and the payment.
  Panel().OnClickFree();
  EXPECT_TRUE(Blocked()) << "held off until the ad service answers";
  EXPECT_EQ(Count(), 0) << "nothing is paid before the video has been watched";
  game.Step(2);

  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(GameData::CoinCount, 2500) << "a video costs no coins";
  EXPECT_EQ(GameData::LevelUseCoin, 40);
  EXPECT_EQ(Gm().ToolState(), S().tool);
  EXPECT_EQ(Reported(), (std::vector<std::string>{AdsClick(), ItemGet(1, "AdLevel", 1)}));
  EXPECT_TRUE(Blocked()) << "popping out";
  game.Advance(0.3f);
  EXPECT_FALSE(ShopOpen());
}

TEST_P(ToolShopTest, TapsDuringThePopInAreSwallowed) {
  SDKUtil::SetGrantVideos(true);
  OpenShop(5000);
  game.ClearEvents();
  // The three taps mean something only while the overlay is up. After the pop-in the same coin tap
  // goes through, leaving 5000 - 2000 = 3000 coins.
  ASSERT_TRUE(Blocked());
  TapCoin();
  TapFree();
  TapClose();
  EXPECT_EQ(GameData::CoinCount, 5000);
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(Reported().empty()) << "no tap reached the dialog";
  game.Advance(0.5f);
  EXPECT_TRUE(ShopOpen()) << "the close tap was swallowed too";
  EXPECT_FLOAT_EQ(Scale(), 1.0f);

  TapCoin();
  EXPECT_EQ(GameData::CoinCount, 3000) << "once open, the same tap buys";
}

TEST_P(ToolShopTest, ClosingDuringThePopInPopsOutFromWhereItStands) {
  OpenShop(0);
  game.Advance(0.1f);
  const float reached = Scale();
  // Makes sure the dialog was caught halfway. At full size or still near zero, the later
  // comparison with `reached` could not tell a stopped pop-in from one that ran on.
  ASSERT_GT(reached, 0.1f);
  ASSERT_LT(reached, 1.0f);

  // A tap would be swallowed here, since the overlay is still up, so the close is called directly.
  Panel().OnClickClose();
  float peak = 0;
  // The bound on the unscaled clock ends the loop if the shop fails to close, so that the test
  // fails instead of hanging. The overlay is also checked in the closing frame: ActiveSelf is the
  // node's own flag and does not depend on the panel being active.
  while (ShopOpen() && game.Get().GetClocks().unscaledTime < 1.0) {
    game.Step();
    peak = std::max(peak, Scale());
    EXPECT_TRUE(Blocked()) << "the stopped pop-in never lowers the overlay";
  }
  EXPECT_FALSE(ShopOpen());
  EXPECT_LT(peak, reached + 0.1f) << "the pop-in did not carry on";
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  EXPECT_EQ(Gm().ToolState(), Tool::None) << "closing buys nothing";
}

// A rewarded video can answer after the level that asked for it has been left; the player has
// watched it, so the tool is kept in stock, but a fresh level is not armed by it.
TEST_P(ToolShopTest, AVideoAnsweredAfterTheSceneWasReplacedIsStillPaid) {
  SDKUtil::SetGrantVideos(true);
  OpenShopFully(0);
  Panel().OnClickFree();
  game.StartLevel(kLevel);  // the answer is still queued
  game.Step();

  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Gm().ToolState(), Tool::None);
  EXPECT_EQ((S().tool == Tool::Screw ? Gm().ScrewToolText : Gm().bombToolText)->text, "1");
  // Picked by name because the list also holds other events, at least the Ads_Click of the
  // request.
  const std::vector<TestGame::Event> gains = game.EventsNamed("Item_Get");
  ASSERT_EQ(gains.size(), 1u);
  // ItemGet returns the name, a space and the JSON; the name and the space are cut off to leave
  // what ToJson gives.
  EXPECT_EQ(gains[0].params.ToJson(), ItemGet(1, "AdLevel", 1).substr(std::string("Item_Get ").size()));
}

// Runs every TEST_P above once per shop. The last argument names the runs, as in
// BothShops/ToolShopTest.TapsDuringThePopInAreSwallowed/Screw; GoogleTest accepts only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(BothShops, ToolShopTest, ::testing::Values(kScrewShop, kBombShop),
                         [](const ::testing::TestParamInfo<Shop>& info) { return std::string(info.param.name); });

}  // namespace
