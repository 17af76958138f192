#pragma once
#include <memory>
#include <string>

#include "platform/ad_helper.h"

class AdHost;

// The ad adapter of a host that owns the ad network: each request becomes one call on the host
// (with its "Kavu--" log line), and the host's answers come back through three listeners, one
// per kind of ad, whose calls are handed to the main thread before they touch the game.
class PeloriaHelper : public AdHelper {
 public:
  class AdListener;

  explicit PeloriaHelper(std::unique_ptr<AdHost> host);
  ~PeloriaHelper() override;

  void init(SDKUtil* manager) override;
  bool isRewardVideoReady(const std::string& unit) override;
  void showRewardVideo(const std::string& unit, const std::string& placement) override;
  void showRewardVideoFor(const std::string& unit, const std::string& placement, VideoRequestId request) override;
  bool isInterstitialReady(const std::string& unit) override;
  void showInterstitial(const std::string& unit, const std::string& placement) override;
  void showBanner() override;
  void hideBanner() override;
  void showDebugView() override;
  void onDestroy() override;

  AdHost& Host() const { return *host_; }
  const std::shared_ptr<AdListener>& RewardedListener() const { return _rvListener; }
  const std::shared_ptr<AdListener>& InterstitialListener() const { return _interListener; }
  const std::shared_ptr<AdListener>& BannerListener() const { return _bannerListener; }

 private:
  std::unique_ptr<AdHost> host_;
  std::shared_ptr<AdListener> _bannerListener;
  std::shared_ptr<AdListener> _interListener;
  std::shared_ptr<AdListener> _rvListener;
  SDKUtil* _manager = nullptr;
};
