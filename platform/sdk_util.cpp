#include "platform/sdk_util.h"

#include <utility>

#include "data/game_data.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "platform/desktop_ad_helper.h"
#include "platform/internal_sdk.h"
#include "platform/stats_sink.h"

SDKUtil* SDKUtil::Instance() {
  if (!m_instance) {
    engine::Node* node = engine::Node::Create("[SDKUtil]");
    engine::Node::DontDestroyOnLoad(node);
    SDKUtil* sdk = node->AddComponent<SDKUtil>();
    m_instance = sdk;
    InternalSDK::InitWithNodeName(node->Name());
    sdk->SetNativeDebug(InternalSDK::IsNativeDebug());
    // A request made before start-up installed the host's adapter finds nothing ready rather
    // than no adapter at all.
    sdk->UseAdHelper(sdk->MakeAdapter());
  }
  return m_instance.Get();
}

// Before start-up installs the host, nothing is ready (unless the stand-in grants videos); after
// it, the desktop host answers.
std::unique_ptr<AdHelper> SDKUtil::MakeAdapter() const {
  if (hostInstalled_ || grantVideos_) return std::make_unique<DesktopAdHelper>(grantVideos_);
  return std::make_unique<AdHelper>();
}

void SDKUtil::SetGrantVideos(bool grant) {
  grantVideos_ = grant;
  if (m_instance) m_instance->UseAdHelper(m_instance->MakeAdapter());
}

// This build has no host activity: the host's adapter is the desktop one.
void SDKUtil::InitAd() {
  hostInstalled_ = true;
  UseAdHelper(MakeAdapter());
  engine::Tweens::Sequence()
      .AppendInterval(kBannerDelay)
      .AppendCallback([self = engine::Ref<SDKUtil>(this)] {
        if (self) self->ShowBanner();
      })
      .SetTarget(GetNode());
}

void SDKUtil::UseAdHelper(std::unique_ptr<AdHelper> helper) {
  adHelper = std::move(helper);
  adHelper->init(this);
}

void SDKUtil::InitIDFA(const IdfaCallback& callback) {
  if (callback) callback(std::nullopt);
}

void SDKUtil::OnIDFA(const std::optional<std::string>& idfa) {
  IdfaCallback callback = std::move(_idfaCallback);
  _idfaCallback = nullptr;
  if (!callback) return;
  callback(idfa && *idfa != "Null" ? idfa : std::nullopt);
}

bool SDKUtil::VideoIsReady() const { return IsNativeDebug() || adHelper->isRewardVideoReady(rvAdunit); }

void SDKUtil::ShowVideo(const std::string& adPos, VideoCallback callback) {
  engine::Log::Info("Rewarded video requested at " + adPos);
  if (IsNativeDebug()) {
    _videoAdPos = adPos;
    if (callback) callback(true);
    return;
  }
  // One request at a time. The newcomer is answered at once, so that its screen lowers its
  // overlay, and the pending request keeps its own placement.
  if (_videoCallback) {
    engine::Log::Info("Rewarded video at " + adPos + " declined: another request is pending");
    if (callback) callback(false);
    return;
  }
  _videoAdPos = adPos;
  // A request without a callback still waits and shows; it just has nobody to tell.
  _videoCallback = callback ? std::move(callback) : [](bool) {};
  _lateRewardLeft = -1;
  if (adHelper->isRewardVideoReady(rvAdunit)) {
    adHelper->showRewardVideo(rvAdunit, adPos);
    return;
  }
  adHelper->loadRewardVideo();
  StartWait(Ads::Video);
}

void SDKUtil::ShowInterstitial(const std::string& adPos) {
  engine::Log::Info("Interstitial requested at " + adPos);
  if (IsNativeDebug()) return;
  _intersitialAdPos = adPos;
  if (adHelper->isInterstitialReady(interAdunit)) {
    adHelper->showInterstitial(interAdunit, _intersitialAdPos);
    return;
  }
  adHelper->loadInterstitial(interAdunit);
  // A video the player asked for keeps its wait; the interstitial is only loaded for later.
  if (_ads == Ads::Video) return;
  StartWait(Ads::Interstitial);
}

void SDKUtil::LoadInterstitialAd() { adHelper->loadInterstitial(interAdunit); }

void SDKUtil::ShowBanner() {
  if (IsNativeDebug()) return;
  _isShowBanner = 2;
  adHelper->showBanner();
}

void SDKUtil::HideBanner() {
  if (IsNativeDebug()) return;
  _isShowBanner = 0;
  adHelper->hideBanner();
}

void SDKUtil::StartWait(Ads what) {
  _loadingTime = 0;
  _tryLoadingCount = 0;
  _ads = what;
  ShowLoading();
}

// One overlay at a time: a wait that follows another keeps the overlay already up.
void SDKUtil::ShowLoading() {
  if (_loading) return;
  engine::Node* overlay = engine::Resources::Instantiate(kLoadingPath);
  if (!overlay) engine::Log::Warning(std::string("Loading overlay template missing: ") + kLoadingPath);
  _loading = overlay;
  _loadingShown = overlay != nullptr;
}

void SDKUtil::HideLoading() {
  _ads = Ads::None;
  if (_loading) engine::Node::Destroy(_loading.Get());
  _loading.Reset();
  _loadingShown = false;
}

void SDKUtil::Update() {
  const float dt = engine::Time::UnscaledDeltaTime();
  if (_lateRewardLeft >= 0) {
    _lateRewardLeft -= dt;
    if (_lateRewardLeft < 0) FinishVideo(false);
  }
  if (_ads == Ads::None) return;
  if (_loadingShown && !_loading) {
    // The scene that showed the overlay is gone, and the wait with it: nobody is looking at it.
    _loadingShown = false;
    const bool video = _ads == Ads::Video;
    _ads = Ads::None;
    if (video) FinishVideo(false);
    return;
  }
  _loadingTime += dt;
  if (_loadingTime < kCheckInterval) return;
  _loadingTime = 0;
  ++_tryLoadingCount;
  CheckWait();
}

// The readiness query comes before the count test, so the last check can still succeed.
void SDKUtil::CheckWait() {
  if (_ads == Ads::Interstitial) {
    // The interstitial is not shown now: the moment that asked for it has passed.
    if (adHelper->isInterstitialReady(interAdunit) || _tryLoadingCount >= kTryLoadingLimit) HideLoading();
    return;
  }
  if (adHelper->isRewardVideoReady(rvAdunit)) {
    HideLoading();
    adHelper->showRewardVideo(rvAdunit, _videoAdPos);
  } else if (_tryLoadingCount >= kTryLoadingLimit) {
    HideLoading();
    FinishVideo(false);
  }
}

void SDKUtil::FinishVideo(bool rewarded) {
  _lateRewardLeft = -1;
  VideoCallback callback = std::move(_videoCallback);
  _videoCallback = nullptr;
  if (callback) callback(rewarded);
}

void SDKUtil::onRewardVideoClose(int rewardStatus, const std::string&) {
  if (rewardStatus == kRewardEarned) {
    GameData::VideoAdCount += 1;
    FinishVideo(true);
  } else if (_videoCallback && _lateRewardLeft < 0) {
    // Hosts may report the reward just after the close; it is waited for briefly before the
    // request ends with false, so that neither a watched video nor a screen is left hanging.
    _lateRewardLeft = kLateRewardGrace;
  }
  HideLoading();
}

void SDKUtil::onRewardVideoShowFail(const std::string& placementId, int code, const std::string& message) {
  engine::Log::Info("Rewarded video at " + placementId + " failed to show (" + std::to_string(code) + "): " + message);
  // A wait still running would otherwise show a video for a request that has already ended.
  if (_ads == Ads::Video) HideLoading();
  FinishVideo(false);
}

void SDKUtil::onRewardVideoShowSuccess(const std::string&) {}
void SDKUtil::onRewardVideoClick(const std::string&) {}
void SDKUtil::onInterstitialShowSuccess(const std::string&) {}
void SDKUtil::onIntersShowFailed(const std::string&, int, const std::string&) {}
void SDKUtil::onIntersHidden(const std::string&) {}

void SDKUtil::OnApplicationPause(bool pause) { adHelper->OnAppPause(pause); }

void SDKUtil::SendStatsEvt(const std::string& eventName, const StatsParams& evt) { StatsSink::Deliver(eventName, evt); }
