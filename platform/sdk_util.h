#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "platform/stats_params.h"

// The one entry point for advertising and the statistics hook. It lives on the node "[SDKUtil]"
// that survives scene loads and is created on first use. No ad network is attached on this
// platform yet: interstitials are only logged, and a rewarded video answers false unless the
// desktop stand-in is switched on (`--grant-videos`), which grants every video one frame later,
// the way an ad network's close callback arrives, so the rewarded paths can be played here.
class SDKUtil : public engine::Component {
 public:
  static SDKUtil* Instance();

  // The statistics hook: every game event passes through here.
  void SendStatsEvt(const std::string& eventName, const StatsParams& evt);

  bool VideoIsReady() const { return grantVideos_; }
  void ShowVideo(const std::string& adPos, std::function<void(bool)> callback);
  void ShowInterstitial(const std::string& adPos);
  void ShowBanner();
  void HideBanner();

  bool IsNativeDebug() const { return false; }

  // Process-wide, like the ad network it stands in for; kept across scene loads.
  static void SetGrantVideos(bool grant) { grantVideos_ = grant; }

 private:
  static inline engine::Ref<SDKUtil> m_instance;
  static inline bool grantVideos_ = false;
  std::string _videoAdPos;
  std::string _intersitialAdPos;
};
