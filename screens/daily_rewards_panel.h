#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

// The daily reward: a coin gift once per calendar day along a seven-day cycle of growing
// amounts. It lists the seven days, marks the ones already taken in this cycle and highlights
// today's; the player takes today's amount, or twice that by watching a rewarded video. The
// level start opens it by activating its node; it hides itself once the gift is taken.
//
// Persisted under two keys of its own: "daily" (index of the next day of the cycle to claim,
// 0 to 6) and "claimday" (the day of the month, 1 to 31, of the last claim; 0 before any).
// Today is recognised by the day of the month alone, so a claim on the 5th also covers the 5th
// of a later month unless another claim came in between; the store format has no room for more.
class DailyRewardsPanel : public engine::Component {
 public:
  static constexpr int kDays = 7;
  static constexpr const char* kDailyKey = "daily";
  static constexpr const char* kClaimDayKey = "claimday";
  static constexpr const char* kVideoPlacement = "AdDailyRewards";

  // Wired by the scene layout. Each day item has a first child with the caption label, a child
  // "TextV" with the amount label and a child "Claimed" whose first child is the mark's picture.
  // Today's item is lit up: the item's own picture (its frame) and a child "Today", where the
  // layout has them, show on today's item only.
  engine::Ref<engine::Node> block;      // swallows taps while the dialog moves or a video runs
  engine::Ref<engine::Node> container;  // the dialog box; its scale pops in and out
  engine::Ref<engine::Button> btnClaim;
  engine::Ref<engine::Button> btnClaim2;
  std::vector<engine::Ref<engine::Node>> dayitems;  // day 1 first; the first seven are used

  // Index (0 to 6) of today's item in the cycle, read from "daily" by Init.
  int claimDay = 0;

  // True when today's day of the month is the one stored at the last claim.
  static bool TodayIsClaimed();
  // Today's day of the month on the engine's wall clock.
  static int TodayDayOfMonth();

  void OnEnable() override;
  void OnDisable() override;

  void Init();
  void OnClickClaim();
  void OnClickClaim2();
  void OnVideoFinished(bool rewarded);
  void Claimed();
  void Close();

  int CoinsOf(int day) const { return _coins[day]; }

 private:
  void Opening();
  void PopInButtons();
  void ShowDay(int index, engine::Node* item);
  static void Highlight(engine::Node* item, bool today);
  void PlayMarkThenClose(engine::Node* mark);
  // Stores today's claim of `day`: the cycle moves on and today counts as claimed.
  static void AdvanceCycle(int day);
  // The coins of `day` with its claim, in one save; nothing when today is already claimed.
  static void PayClaim(int day, int amount, const char* type);
  void ScaleButtons(float end, engine::Ease::Kind ease);
  void KillTweens();
  static void EmitCoinsGot(int amount, const char* type);
  engine::Node* Item(int index) const;

  std::array<int, kDays> _coins{200, 300, 500, 600, 700, 800, 1000};
  // Set once today's gift is taken, so that nothing can pay it a second time while the dialog
  // closes (a direct call, or a tap in the frame the overlay goes up).
  bool claimed_ = false;
};
