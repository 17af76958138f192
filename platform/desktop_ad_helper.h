#pragma once
#include <string>

#include "platform/ad_helper.h"

// The desktop build's host. There is no ad network here: an interstitial is always "ready" and
// shows nothing, so a win or a replay never waits behind the loading overlay for an ad that
// cannot come. Rewarded videos are never ready, unless the stand-in grants them
// (`--grant-videos`): then every video is watched to its reward, and the results come back
// through the facade's result entry points one frame later, through the main-thread queue, the
// way a phone's host reports them, so the rewarded paths run the same facade code as on a phone.
class DesktopAdHelper : public AdHelper {
 public:
  explicit DesktopAdHelper(bool grantVideos) : grantVideos_(grantVideos) {}

  void init(SDKUtil* manager) override;
  bool isRewardVideoReady(const std::string& unit) override;
  void showRewardVideoFor(const std::string& unit, const std::string& placement, VideoRequestId request) override;
  bool isInterstitialReady(const std::string& unit) override;
  void showInterstitial(const std::string& unit, const std::string& placement) override;

 private:
  SDKUtil* _manager = nullptr;
  bool grantVideos_;
};
