#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "platform/stats_params.h"

// The one entry point for advertising and the statistics hook. It lives on the node "[SDKUtil]"
// that survives scene loads and is created on first use. No ad network is attached on this
// platform yet: every rewarded video answers false and interstitials are only logged.
class SDKUtil : public engine::Component {
 public:
  static SDKUtil* Instance();

  // The statistics hook: every game event passes through here.
  void SendStatsEvt(const std::string& eventName, const StatsParams& evt);

  bool VideoIsReady() const { return false; }
  void ShowVideo(const std::string& adPos, std::function<void(bool)> callback);
  void ShowInterstitial(const std::string& adPos);
  void ShowBanner();
  void HideBanner();

  bool IsNativeDebug() const { return false; }

 private:
  static inline engine::Ref<SDKUtil> m_instance;
  std::string _videoAdPos;
  std::string _intersitialAdPos;
};
