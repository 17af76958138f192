/*
 * Sets up the shared tool shop with the bomb counter, purchase callback and name strings.
 */
#include "screens/bomb_shop_panel.h"

#include "data/game_data.h"
#include "game/game_manager.h"

namespace {
const ToolShopOffer kBombOffer{GameData::BombCount, &GameManager::OnBoughtBomb, "BuyBomb", "Bomb", "AddBomb"};
}  // namespace

BombShopPanel::BombShopPanel() : ToolShopPanel(kBombOffer) {}
