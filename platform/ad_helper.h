#pragma once
#include <cstdint>
#include <string>

class SDKUtil;

// Names one rewarded-video request of the facade, from 1 up; 0 names no request in particular
// (see SDKUtil's result entry points).
using VideoRequestId = std::uint64_t;

// The facade's view of an ad network. Every operation has a harmless default, so a plain
// AdHelper is a complete adapter for a build with no network attached: nothing is ever ready.
// An adapter reports its results back through the facade's result entry points, on the main
// thread.
//
// Each rewarded video is shown for one request: the facade calls showRewardVideoFor with the
// request's identity. The adapter hands that identity back with every result of that showing (its
// reward, its close, its failure), together with the placement the host reports: the facade
// counts a result only for the open request it names and only at that request's placement, once.
// An adapter whose host reports through one shared listener tags each host callback, as it
// arrives, with the identity of the showing it last passed the listener with. An adapter that
// cannot tell its showings apart overrides only showRewardVideo and reports request 0, "the video
// shown last".
class AdHelper {
 public:
  virtual ~AdHelper() = default;

  virtual void setAdunit(const std::string& rewardAd, const std::string& interstitialAd, const std::string& bannerAd,
                         const std::string& MRECAd);
  virtual void init(SDKUtil* manager);
  virtual void loadRewardVideo();
  virtual bool isRewardVideoReady(const std::string& unit);
  virtual void showRewardVideo(const std::string& unit, const std::string& placement);
  // The facade's entry: by default the identity is dropped and showRewardVideo shows the video.
  virtual void showRewardVideoFor(const std::string& unit, const std::string& placement, VideoRequestId request);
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
