/*
 * Stands in for an ad network by answering at once. An interstitial is only logged, with no result
 * sent to the facade; a granted video posts its results to the main-thread queue.
 */
#include "platform/desktop_ad_helper.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "platform/sdk_util.h"

void DesktopAdHelper::init(SDKUtil* manager) { _manager = manager; }

bool DesktopAdHelper::isRewardVideoReady(const std::string&) { return grantVideos_; }

void DesktopAdHelper::showRewardVideoFor(const std::string&, const std::string& placement, VideoRequestId request) {
  engine::Log::Info("Rewarded video at " + placement + ": granted by the desktop stand-in");
  // The facade may be gone with its engine by the time the queue runs.
  engine::Engine::Current().MainThreadQueue().Post([manager = engine::Ref<SDKUtil>(_manager), placement, request] {
    // Also covers a video shown before init, when the ref was made from null.
    if (!manager) return;
    manager->onRewardVideoShowSuccess(placement);
    // All three results go out in one queue run, the reward ahead of the plain close, and both
    // closes name the same request.
    manager->onRewardVideoClose(SDKUtil::kRewardEarned, placement, request);
    manager->onRewardVideoClose(SDKUtil::kClosedWithoutReward, placement, request);
  });
}

bool DesktopAdHelper::isInterstitialReady(const std::string&) { return true; }

void DesktopAdHelper::showInterstitial(const std::string&, const std::string& placement) {
  engine::Log::Info("Interstitial at " + placement + ": no ad network on this platform, nothing to show");
}
