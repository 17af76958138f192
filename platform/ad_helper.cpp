/*
 * Gives an adapter without a network its behaviour: the readiness queries answer false and the
 * other calls do nothing, except that the show call carrying a request forwards to the plain one.
 */
#include "platform/ad_helper.h"

void AdHelper::setAdunit(const std::string&, const std::string&, const std::string&, const std::string&) {}
void AdHelper::init(SDKUtil*) {}
void AdHelper::loadRewardVideo() {}
bool AdHelper::isRewardVideoReady(const std::string&) { return false; }
void AdHelper::showRewardVideo(const std::string&, const std::string&) {}
void AdHelper::showRewardVideoFor(const std::string& unit, const std::string& placement, VideoRequestId) {
  // A virtual call, so an adapter that overrides only showRewardVideo is still reached.
  showRewardVideo(unit, placement);
}
void AdHelper::loadInterstitial(const std::string&) {}
bool AdHelper::isInterstitialReady(const std::string&) { return false; }
void AdHelper::showInterstitial(const std::string&, const std::string&) {}
void AdHelper::loadBanner() {}
void AdHelper::showBanner() {}
void AdHelper::hideBanner() {}
void AdHelper::showMREC() {}
void AdHelper::hideMREC() {}
void AdHelper::OnAppPause(bool) {}
void AdHelper::showDebugView() {}
void AdHelper::onDestroy() {}
