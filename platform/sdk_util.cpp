#include "platform/sdk_util.h"

#include <utility>
#include <vector>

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
  VideoRequest& request = _requests[++_lastRequestId];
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
  const VideoRequestId id = UnansweredId();
  if (id == 0) return;
  _requests[id].shown = true;
  _shownRequest = id;
  adHelper->showRewardVideoFor(rvAdunit, _videoAdPos, id);
}

VideoRequestId SDKUtil::UnansweredId() const {
  for (const auto& [id, request] : _requests)
    if (!request.answered) return id;
  return 0;
}

SDKUtil::VideoRequest* SDKUtil::Find(VideoRequestId id) {
  auto it = _requests.find(id == 0 ? _shownRequest : id);
  return it == _requests.end() ? nullptr : &it->second;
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
  RunVideoTimers(dt);
  if (_ads == Ads::None) return;
  if (_loadingShown && !_loading) {
    // The scene that showed the overlay is gone, and the wait with it: nobody is looking at it.
    _loadingShown = false;
    const bool video = _ads == Ads::Video;
    _ads = Ads::None;
    if (video) FailVideo(UnansweredId());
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
    FailVideo(UnansweredId());
  }
}

void SDKUtil::FailVideo(VideoRequestId id) {
  auto it = _requests.find(id);
  if (it == _requests.end()) return;
  const bool answered = it->second.answered;
  VideoCallback callback = std::move(it->second.callback);
  _requests.erase(it);
  if (!answered && callback) callback(false);
}

// The callback is copied out first: it may start a new request, or, late, be called again.
void SDKUtil::Answer(VideoRequestId id, bool rewarded) {
  VideoRequest* request = Find(id);
  if (!request) return;
  request->answered = true;
  VideoCallback callback = request->callback;
  if (callback) callback(rewarded);
}

void SDKUtil::PayReward(VideoRequestId id) {
  VideoRequest* request = Find(id);
  if (!request || !request->shown) {
    engine::Log::Info("Rewarded video: a reward for no open request (" + std::to_string(id) + ") was ignored");
    return;
  }
  const VideoRequestId paid = id == 0 ? _shownRequest : id;
  VideoPayment payment = std::move(request->payment);
  VideoCallback callback = std::move(request->callback);
  // Forgotten before anything runs: a second report of the same reward then finds nothing.
  _requests.erase(paid);
  engine::PreferenceBatch reward;
  GameData::VideoAdCount += 1;
  if (payment) payment();
  if (callback) callback(true);
}

void SDKUtil::CloseVideo(VideoRequestId id) {
  VideoRequest* request = Find(id);
  if (!request || request->closed) return;
  request->closed = true;
  request->answerLeft = kCloseAnswerDelay;
  request->graceLeft = kLateRewardGrace;
}

void SDKUtil::RunVideoTimers(float dt) {
  std::vector<VideoRequestId> due;
  for (auto& [id, request] : _requests) {
    if (!request.closed) continue;
    request.answerLeft -= dt;
    request.graceLeft -= dt;
    if ((!request.answered && request.answerLeft < 0) || request.graceLeft < 0) due.push_back(id);
  }
  for (VideoRequestId id : due) {
    if (VideoRequest* request = Find(id); request && !request->answered) Answer(id, false);
    // Looked up again: the answer may have changed the requests.
    if (VideoRequest* request = Find(id); request && request->graceLeft < 0) {
      engine::Log::Info("Rewarded video: no reward came for request " + std::to_string(id) + " within the grace");
      _requests.erase(id);
    }
  }
}

void SDKUtil::onRewardVideoClose(int rewardStatus, const std::string&, VideoRequestId request) {
  if (rewardStatus == kRewardEarned) {
    PayReward(request);
  } else {
    // Hosts may report the reward after the close, some much later: see kLateRewardGrace.
    CloseVideo(request);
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
  const VideoRequestId failed = request == 0 ? _shownRequest : request;
  if (const VideoRequest* shown = Find(failed); shown && shown->shown) FailVideo(failed);
}

void SDKUtil::onRewardVideoShowSuccess(const std::string&) {}
void SDKUtil::onRewardVideoClick(const std::string&) {}
void SDKUtil::onInterstitialShowSuccess(const std::string&) {}
void SDKUtil::onIntersShowFailed(const std::string&, int, const std::string&) {}
void SDKUtil::onIntersHidden(const std::string&) {}

void SDKUtil::OnApplicationPause(bool pause) { adHelper->OnAppPause(pause); }

void SDKUtil::SendStatsEvt(const std::string& eventName, const StatsParams& evt) { StatsSink::Deliver(eventName, evt); }
