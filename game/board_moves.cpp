#include "game/board_moves.h"

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "game/bar.h"
#include "game/board_hole.h"
#include "game/bolt.h"
#include "game/game_manager.h"
#include "screens/tool_shop_panel.h"

namespace {

// Whether the player can use the tool behind `button`: it is on the HUD (the first level's
// tutorial hides it) and one is in stock or the coins pay for a pack in its shop.
bool Available(const engine::Ref<engine::Button>& button, int inStock) {
  if (!button || !button->GetNode()->ActiveSelf()) return false;
  return inStock > 0 || GameData::CoinCount >= ToolShopPanel::kCoinPrice;
}

}  // namespace

BoardMoves BoardMoves::Count(const std::vector<engine::Ref<Bolt>>& bolts,
                             const std::vector<engine::Ref<BoardHole>>& holes, const GameManager& gm) {
  BoardMoves moves;
  int unlocked = 0;
  for (const engine::Ref<Bolt>& bolt : bolts) unlocked += bolt && !bolt->Locked;
  if (unlocked > 0) {
    for (const engine::Ref<BoardHole>& hole : holes) {
      if (!hole || hole->Locked || hole->checkIfCollidingWithBars()) continue;
      if (hole->Reward)
        ++moves.rewardHoles;
      else
        moves.boltMoves += unlocked;
    }
  }
  if (moves.DeadEnd()) moves.tools = UsableTools(bolts, gm);
  return moves;
}

int BoardMoves::UsableTools(const std::vector<engine::Ref<Bolt>>& bolts, const GameManager& gm) {
  bool anyUnlocked = false;
  for (const engine::Ref<Bolt>& bolt : bolts) anyUnlocked = anyUnlocked || (bolt && !bolt->Locked);
  if (!anyUnlocked) return 0;
  int tools = Available(gm.btnScrew, GameData::ScrewCount) ? 1 : 0;
  if (Available(gm.btnBomb, GameData::BombCount) && AnyPlankWithAnUnlockedBolt(gm)) ++tools;
  return tools;
}

bool BoardMoves::AnyPlankWithAnUnlockedBolt(const GameManager& gm) {
  for (const engine::Ref<Bar>& bar : gm.bars) {
    if (!bar || !bar->IsEnable || !bar->screwed) continue;
    for (const Bolt* bolt : bar->BoltsThrough())
      if (!bolt->Locked) return true;
  }
  return false;
}
