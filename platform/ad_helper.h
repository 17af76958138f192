#pragma once
#include <string>

class SDKUtil;

// The facade's view of an ad network. Every operation has a harmless default, so a plain
// AdHelper is a complete adapter for a build with no network attached: nothing is ever ready.
// An adapter reports its results back through the facade's result entry points, on the main
// thread.
class AdHelper {
 public:
  virtual ~AdHelper() = default;

  virtual void setAdunit(const std::string& rewardAd, const std::string& interstitialAd, const std::string& bannerAd,
                         const std::string& MRECAd);
  virtual void init(SDKUtil* manager);
  virtual void loadRewardVideo();
  virtual bool isRewardVideoReady(const std::string& unit);
  virtual void showRewardVideo(const std::string& unit, const std::string& placement);
  virtual void loadInterstitial(const std::string& unit);
  virtual bool isInterstitialReady(const std::string& unit);
  virtual void showInterstitial(const std::string& unit, const std::string& placement);
  virtual void loadBanner();
  virtual void showBanner();
  virtual void hideBanner();
  virtual void showMREC();
  virtual void hideMREC();
  virtual void OnAppPause(bool pause);
  virtual void showDebugView();
  virtual void onDestroy();
};
