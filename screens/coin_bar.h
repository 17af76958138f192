#pragma once
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

// The coin balance on screen. Screens that grant or spend coins show and hide it; a grant flies
// seven coins into the bar's icon and counts the number up to the new balance. Balances live in
// GameData only: nothing here changes an amount.
class CoinBar : public engine::Component {
 public:
  // Wired by the scene layout. coinTemplate is a direct child of the bar's node: the flying
  // coins are its copies and its local position is where they land.
  engine::Ref<engine::Node> coinTemplate;
  engine::Ref<engine::Text> coinText;

  static constexpr int kFlyingCoins = 7;
  static constexpr float kCoinStagger = 0.1f;
  static constexpr float kCoinFlight = 0.6f;
  static constexpr float kCountDelay = 0.5f;
  static constexpr float kCountDuration = 0.4f;
  // Anchored y that keeps the bar clear of the notch on a tall screen.
  static constexpr float kNotchY = -260;

  void Awake() override;
  void OnEnable() override;

  // Shows the balance at once, or counts up (or down) to it after `delay` seconds.
  void UpdateCoin(float delay, bool useTween);
  // Seven coins fly from a world position to the icon, then the counter follows. Call after
  // adding the coins to the balance.
  void FlyCoin(engine::Vec3 worldPos);
  // The add-coins control has no shop behind it.
  void OnClickAddCoin() {}

 private:
  void ShowCount(int count);
  void LaunchCoin(int index, engine::Vec3 worldPos);

  engine::Tween _highTween;
  int _coin = 0;
};
