#pragma once
#include <string>

#include "platform/ad_helper.h"

// The desktop stand-in for an ad network with everything in stock (`--grant-videos`): videos and
// interstitials are always ready, and every video is watched to its reward. Results come back
// through the facade's result entry points one frame later, through the main-thread queue, the
// way a phone's host reports them, so the rewarded paths run the same facade code as on a phone.
class DesktopAdHelper : public AdHelper {
 public:
  void init(SDKUtil* manager) override;
  bool isRewardVideoReady(const std::string& unit) override;
  void showRewardVideo(const std::string& unit, const std::string& placement) override;
  bool isInterstitialReady(const std::string& unit) override;
  void showInterstitial(const std::string& unit, const std::string& placement) override;

 private:
  SDKUtil* _manager = nullptr;
};
