#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

// The desktop host's full-screen ad: what is showing and what it is for (in the player's words), a countdown on the
// real-time clock, and one button that skips the ad while the countdown runs and closes it once it
// has run out. From Begin until it goes, the game behind it is suspended, as a phone's game is
// under the ad network's own activity: no game time passes, and the sound is held. A rewarded video earns its reward
// only by being watched to the end. Its labels are wired by the layout that builds it.
class DesktopAdScreen : public engine::Component {
 public:
  enum class Kind { Rewarded, Interstitial };
  // Called once, when the player leaves the ad: true when it was watched to the end.
  using CloseHandler = std::function<void(bool watched)>;

  engine::Text* title = nullptr;
  engine::Text* purposeLabel = nullptr;
  engine::Text* countdownLabel = nullptr;
  engine::Text* buttonLabel = nullptr;

  void Begin(Kind kind, const std::string& placement, float seconds, CloseHandler onClose);
  // Bound to the button: skip while the countdown runs, close after it.
  void OnClickClose();

  bool Watched() const { return secondsLeft_ <= 0; }
  float SecondsLeft() const { return secondsLeft_; }

  void Update() override;
  void OnDestroy() override;

 private:
  void ShowTexts();
  void Uncover();

  Kind kind_ = Kind::Rewarded;
  float secondsLeft_ = 0;
  CloseHandler onClose_;
  bool covering_ = false;
};
