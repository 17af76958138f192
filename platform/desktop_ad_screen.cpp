#include "platform/desktop_ad_screen.h"

#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "platform/ad_purpose.h"

void DesktopAdScreen::Begin(Kind kind, const std::string& placement, float seconds, CloseHandler onClose) {
  kind_ = kind;
  secondsLeft_ = seconds;
  onClose_ = std::move(onClose);
  if (title) title->text = kind == Kind::Rewarded ? "Rewarded video" : "Advertisement";
  if (purposeLabel) purposeLabel->text = AdPurpose::For(placement, kind == Kind::Rewarded);
  ShowTexts();
  if (!covering_) engine::Engine::Current().BeginHostCover();
  covering_ = true;
}

void DesktopAdScreen::OnDestroy() { Uncover(); }

void DesktopAdScreen::Uncover() {
  if (covering_ && engine::Engine::HasCurrent()) engine::Engine::Current().EndHostCover();
  covering_ = false;
}

void DesktopAdScreen::Update() {
  if (secondsLeft_ <= 0) return;
  secondsLeft_ -= engine::Time::UnscaledDeltaTime();
  ShowTexts();
}

void DesktopAdScreen::ShowTexts() {
  const int whole = static_cast<int>(std::ceil(secondsLeft_));
  if (countdownLabel) {
    if (Watched())
      countdownLabel->text = kind_ == Kind::Rewarded ? "Reward earned" : "Thanks for watching";
    else
      countdownLabel->text = (kind_ == Kind::Rewarded ? "Reward in " : "Ad ends in ") + std::to_string(whole);
  }
  if (buttonLabel) buttonLabel->text = Watched() ? "Close" : "Skip";
}

void DesktopAdScreen::OnClickClose() {
  CloseHandler handler = std::move(onClose_);
  onClose_ = nullptr;
  // The game is back before the host reports the close, so what the report starts runs in it.
  Uncover();
  if (handler) handler(Watched());
  engine::Node::Destroy(GetNode());
}
