#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Node;
}
class CoinBar;

// The screen shown when a level is won. The win is final the moment it opens: the 200 coins are
// paid, the stored level moves on and the attempt's counters are cleared, so closing the app
// here loses nothing. Next loads the level that is now current; the video button pays 600 more
// coins and then moves on by itself. Its animations run on the unscaled clock because the game
// is paused while it is open; only the idle pulse of the video button keeps to game time.
class WinPanel : public engine::Component {
 public:
  // Wired by the scene layout.
  engine::Ref<engine::Node> winCoin;  // the coin icon the 200 coins fly from
  engine::Ref<engine::Node> btnNext;
  engine::Ref<engine::Node> btnCoin;  // has a child "Coin" the 600 coins fly from
  engine::Ref<engine::Node> block;    // swallows taps while a video is requested

  static constexpr int kWinCoins = 200;
  static constexpr int kVideoCoins = 600;
  // The first level whose win is followed by an interstitial and the banner.
  static constexpr int kFirstAdLevel = 2;
  static constexpr const char* kVideoPlacement = "AdSettleDouble";
  static constexpr const char* kInterstitialPlacement = "AdEnd";

  // How much lower the buttons sit than laid out on a screen without a notch, which has less
  // room below the card.
  static constexpr float kNextDrop = 130;
  static constexpr float kCoinDrop = 80;

  static constexpr float kPopDuration = 0.35f;
  static constexpr float kPopDelay = 1.0f;
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseDuration = 0.5f;
  static constexpr float kLeavePause = 0.4f;

  void Awake() override;
  void OnEnable() override;

  void OnClickNext();
  // Hides the coin bar and reloads the game scene, which starts the level now current.
  void Next();
  void OnClickCoin();

 private:
  void LowerButtonsOnShortScreen();
  void CompleteTutorial();
  void ReportLevelEnd();
  void ShowCoinBar();
  void RecordWin();
  void PayWin();
  void RequestAds();
  void AdvanceLevel();
  void PresentButtons();
  void PopIn(engine::Node* button, bool pulseAfter);
  void StartIdlePulse();
  void OnVideoClosed(bool rewarded);
  void LeaveAfterReward();
  CoinBar* Bar() const;

  // Set by the first showing: the win is recorded once, however often the screen is shown.
  bool recorded_ = false;
  // Set once the video has paid: the screen is on its way out and takes no more taps.
  bool leaving_ = false;
};
