/*
 * Hands the shared tool shop a static screw offer, which the base keeps by reference.
 */
#include "screens/screw_shop_panel.h"

#include "data/game_data.h"
#include "game/game_manager.h"

namespace {
const ToolShopOffer kScrewOffer{GameData::ScrewCount, &GameManager::OnBoughtScrew, "BuyScrew", "Screw", "AddScrew"};
}  // namespace

ScrewShopPanel::ScrewShopPanel() : ToolShopPanel(kScrewOffer) {}
