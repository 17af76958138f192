#include "platform/sdk_util.h"

#include <utility>

#include "data/game_data.h"
#include "engine/core/engine_state.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/store/preference_batch.h"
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
    Supports::InternalSDK::InitWithNodeName(node->Name());
    sdk->SetNativeDebug(Supports::InternalSDK::IsNativeDebug());
    // A request made before start-up installed the host's adapter finds nothing ready rather
    // than no adapter at all.
    sdk->UseAdHelper(sdk->MakeAdapter());
  }
  return m_instance.Get();
}

// Before start-up installs the host, nothing is ready (unless the stand-in grants videos); after
// it, the host the program chose answers, or else the desktop stand-in.
std::unique_ptr<AdHelper> SDKUtil::MakeAdapter() const {
  const HostChoice& host = Host();
  if (hostInstalled_ && host.hostAdapter && !host.grantVideos) return host.hostAdapter();
  if (hostInstalled_ || host.grantVideos) return std::make_unique<DesktopAdHelper>(host.grantVideos);
  return std::make_unique<AdHelper>();
}

SDKUtil::HostChoice& SDKUtil::Host() { return engine::EngineState::Current<HostChoice>(); }

void SDKUtil::SetHostAdapter(AdapterFactory factory) { Host().hostAdapter = std::move(factory); }

void SDKUtil::SetGrantVideos(bool grant) {
  Host().grantVideos = grant;
  if (m_instance) m_instance->UseAdHelper(m_instance->MakeAdapter());
}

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

void SDKUtil::ShowVideo(const std::string& adPos, VideoCallback callback, VideoPayment payment) {
  engine::Log::Info("Rewarded video requested at " + adPos);
  if (IsNativeDebug()) {
    _videoAdPos = adPos;
    // Granted without a video: paid, but not counted as a watched one.
    engine::PreferenceBatch grant;
    if (payment) payment();
    if (callback) callback(true);
    return;
  }
  // One request at a time. The newcomer is answered at once, so that its screen lowers its
  // overlay, and the pending request keeps its own placement.
  if (VideoPending()) {
    engine::Log::Info("Rewarded video at " + adPos + " declined: another request is pending");
    if (callback) callback(false);
    return;
  }
  _videoAdPos = adPos;
  _video = VideoRequest{};
  VideoRequest& request = *_video;
  request.id = ++lastRequestId_;
  request.placement = adPos;
  // A request without a callback still waits and shows; it just has nobody to tell.
  request.callback = callback ? std::move(callback) : [](bool) {};
  request.payment = std::move(payment);
  if (adHelper->isRewardVideoReady(rvAdunit)) {
    ShowRequestedVideo();
    return;
  }
  adHelper->loadRewardVideo();
  StartWait(Ads::Video);
}

void SDKUtil::ShowRequestedVideo() {
  if (!_video) return;
  _video->shown = true;
  adHelper->showRewardVideoFor(rvAdunit, _video->placement, _video->id);
}

// Reports are outside input: each must name the open request (or "the one shown", 0) and carry
// the placement it was shown at, or it is about some other video.
SDKUtil::VideoRequest* SDKUtil::Reported(VideoRequestId request, const std::string& placement, const char* what) {
  std::string why;
  if (!_video || (request != 0 && request != _video->id)) {
    why = "its request has ended";
  } else if (!_video->shown) {
    why = "the open request's video is not shown yet";
  } else if (placement != _video->placement) {
    why = "the video shown is for " + _video->placement;
  } else {
    return &*_video;
  }
  engine::Log::Info(std::string("Rewarded video: ") + what + " at " + placement + " for request " +
                    std::to_string(request) + " ignored: " + why);
  return nullptr;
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
  loadingShown_ = overlay != nullptr;
}

void SDKUtil::HideLoading() {
  _ads = Ads::None;
  if (_loading) engine::Node::Destroy(_loading.Get());
  _loading.Reset();
  loadingShown_ = false;
}

void SDKUtil::Update() {
  const float dt = engine::Time::UnscaledDeltaTime();
  RunVideoTimers(dt);
  if (_ads == Ads::None) return;
  if (loadingShown_ && !_loading) {
    // The scene that showed the overlay is gone, and the wait with it: nobody is looking at it.
    loadingShown_ = false;
    const bool video = _ads == Ads::Video;
    _ads = Ads::None;
    if (video) Finish(false);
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
    ShowRequestedVideo();
  } else if (_tryLoadingCount >= kTryLoadingLimit) {
    HideLoading();
    Finish(false);
  }
}

void SDKUtil::Finish(bool rewarded) {
  if (!_video) return;
  // Forgotten before anything runs: the callback may start a new request, and any later report
  // of this one then finds it ended.
  VideoRequest request = std::move(*_video);
  _video.reset();
  if (!rewarded) {
    request.callback(false);
    return;
  }
  engine::PreferenceBatch reward;
  GameData::VideoAdCount += 1;
  if (request.payment) request.payment();
  request.callback(true);
}

void SDKUtil::CloseVideo(VideoRequest& request) {
  if (request.closed) return;
  request.closed = true;
  request.answerLeft = kCloseAnswerDelay;
}

void SDKUtil::RunVideoTimers(float dt) {
  if (!_video || !_video->closed) return;
  _video->answerLeft -= dt;
  if (_video->answerLeft >= 0) return;
  engine::Log::Info("Rewarded video at " + _video->placement + " closed without its reward");
  Finish(false);
}

void SDKUtil::onRewardVideoClose(int rewardStatus, const std::string& placement, VideoRequestId request) {
  const bool rewarded = rewardStatus == kRewardEarned;
  if (VideoRequest* open = Reported(request, placement, rewarded ? "a reward" : "a close")) {
    if (rewarded) {
      Finish(true);
    } else {
      // Hosts may report the reward just after the close: see kCloseAnswerDelay.
      CloseVideo(*open);
    }
  }
  // During a wait for a video, the overlay belongs to a request that has not been shown yet, so
  // this report is about an earlier video and must not end that wait.
  if (_ads != Ads::Video) HideLoading();
}

void SDKUtil::onRewardVideoShowFail(const std::string& placementId, int code, const std::string& message,
                                    VideoRequestId request) {
  engine::Log::Info("Rewarded video at " + placementId + " failed to show (" + std::to_string(code) + "): " + message);
  // Only a shown video can fail to show; a report while another request waits is about an earlier
  // video and leaves that wait alone.
  if (Reported(request, placementId, "a show failure")) Finish(false);
}

void SDKUtil::onRewardVideoShowSuccess(const std::string&) {}
void SDKUtil::onRewardVideoClick(const std::string&) {}
void SDKUtil::onInterstitialShowSuccess(const std::string&) {}
void SDKUtil::onIntersShowFailed(const std::string&, int, const std::string&) {}
void SDKUtil::onIntersHidden(const std::string&) {}

void SDKUtil::OnApplicationPause(bool pause) { adHelper->OnAppPause(pause); }

void SDKUtil::SendStatsEvt(const std::string& eventName, const StatsParams& evt) { StatsSink::Deliver(eventName, evt); }
