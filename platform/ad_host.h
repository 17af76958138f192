#pragma once
#include <memory>
#include <string>

#include "platform/peloria_helper.h"

// The host activity's side of the ad contract: the six calls the adapter makes. On a phone it is
// the Android activity, reached through the Java bridge; on the desktop it is a host in the same
// process. Called on the main thread; a host reports back through the listener it was given,
// from any thread.
class AdHost {
 public:
  using Listener = std::shared_ptr<PeloriaHelper::AdListener>;

  virtual ~AdHost() = default;

  virtual void ShowRvAd(const std::string& placement, const Listener& listener) = 0;
  virtual bool isRvReady() = 0;
  virtual bool isInterstitialReady() = 0;
  virtual void ShowInterAd(const std::string& placement, const Listener& listener) = 0;
  virtual void ShowBanner(const Listener& listener) = 0;
  virtual void HideBanner() = 0;
};
