#include "platform/peloria_helper.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/ad_host.h"
#include "platform/ad_listener.h"
#include "platform/sdk_util.h"

PeloriaHelper::PeloriaHelper(std::unique_ptr<AdHost> host) : host_(std::move(host)) {}

PeloriaHelper::~PeloriaHelper() {
  // A host may still call back after the adapter is gone; those calls must not reach the queue.
  for (const auto* listener : {&_bannerListener, &_interListener, &_rvListener})
    if (*listener) (*listener)->Close();
}

void PeloriaHelper::init(SDKUtil* manager) {
  _manager = manager;
  engine::DispatchQueue& mainThread = engine::Engine::Current().MainThreadQueue();

  _interListener = std::make_shared<AdListener>(mainThread);
  _interListener->OnClose.Subscribe([this](const std::string& p) {
    if (_manager) _manager->onIntersHidden(p);
  });
  _interListener->OnShowFailed.Subscribe([this](const std::string& p, int32_t code, const std::string& msg) {
    if (_manager) _manager->onIntersShowFailed(p, code, msg);
  });
  _interListener->OnShow.Subscribe([this](const std::string& p) {
    if (_manager) _manager->onInterstitialShowSuccess(p);
  });

  _rvListener = std::make_shared<AdListener>(mainThread);
  // The close is reported as a close: the facade decides what a close without a reward means,
  // and a reward that comes after the close still counts.
  _rvListener->OnClose.Subscribe([this](const std::string& p) {
    if (_manager) _manager->onRewardVideoClose(SDKUtil::kClosedWithoutReward, p, _rvListener->RaisedShowing());
  });
  _rvListener->OnShowFailed.Subscribe([this](const std::string& p, int32_t code, const std::string& msg) {
    if (_manager) _manager->onRewardVideoShowFail(p, code, msg, _rvListener->RaisedShowing());
  });
  _rvListener->OnShow.Subscribe([this](const std::string& p) {
    if (_manager) _manager->onRewardVideoShowSuccess(p);
  });
  _rvListener->OnClick.Subscribe([this](const std::string& p) {
    if (_manager) _manager->onRewardVideoClick(p);
  });
  _rvListener->OnUserEarnedReward.Subscribe([this](const std::string& p) {
    if (_manager) _manager->onRewardVideoClose(SDKUtil::kRewardEarned, p, _rvListener->RaisedShowing());
  });

  // Banner callbacks only write their log lines.
  _bannerListener = std::make_shared<AdListener>(mainThread);
}

// The unit names are the facade's own; the host knows its ads by placement.
bool PeloriaHelper::isRewardVideoReady(const std::string&) {
  engine::Log::Info("Kavu--isRewardVideoReady");
  return host_->isRvReady();
}

void PeloriaHelper::showRewardVideo(const std::string&, const std::string& placement) {
  engine::Log::Info("Kavu--showRewardVideo");
  host_->ShowRvAd(placement, _rvListener);
}

// The host reports through one listener for every showing: the listener tags each report with
// the request it was shown for.
void PeloriaHelper::showRewardVideoFor(const std::string& unit, const std::string& placement, VideoRequestId request) {
  _rvListener->SetShowing(request);
  showRewardVideo(unit, placement);
}

bool PeloriaHelper::isInterstitialReady(const std::string&) {
  engine::Log::Info("Kavu--isInterstitialReady");
  return host_->isInterstitialReady();
}

void PeloriaHelper::showInterstitial(const std::string&, const std::string& placement) {
  engine::Log::Info("Kavu--showInterstitial");
  host_->ShowInterAd(placement, _interListener);
}

void PeloriaHelper::showBanner() {
  engine::Log::Info("Kavu--showBanner");
  host_->ShowBanner(_bannerListener);
}

void PeloriaHelper::hideBanner() {
  engine::Log::Info("Kavu--hideBanner");
  host_->HideBanner();
}

void PeloriaHelper::showDebugView() {}

void PeloriaHelper::onDestroy() { _manager = nullptr; }
