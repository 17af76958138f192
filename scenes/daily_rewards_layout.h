#pragma once
#include <string>

#include "engine/core/math_types.h"

namespace engine {
class Node;
}
class DailyRewardsPanel;

// Builds the daily reward dialog under `parent` (a full-screen UI node on the 1080 x 1920
// reference canvas) and wires every field of its DailyRewardsPanel: a card titled "DAILY REWARD"
// with days 1 to 6 in a grid, the larger day 7 below them, and the two claim buttons. The dialog
// starts hidden; the level start shows it by activating the returned panel's node.
class DailyRewardsLayout {
 public:
  static DailyRewardsPanel* Build(engine::Node* parent);

 private:
  static engine::Node* BuildCard(engine::Node* root);
  static void BuildDays(DailyRewardsPanel& panel, engine::Node* card);
  static engine::Node* BuildDayItem(engine::Node* card, int day, engine::Vec2 position, engine::Vec2 size);
  static void BuildCoins(engine::Node* item, int day);
  static void BuildClaimedMark(engine::Node* item, engine::Vec2 size);
  static void BuildButtons(DailyRewardsPanel& panel, engine::Node* card);
  static void BuildBlock(DailyRewardsPanel& panel, engine::Node* root);
};
