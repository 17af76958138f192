#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "platform/ad_helper.h"
#include "platform/stats_params.h"

// The one entry point for advertising and the statistics hook. It lives on the node "[SDKUtil]"
// that survives scene loads and is created on first use.
//
// A rewarded video that is not ready yet is waited for behind the loading overlay: one check a
// second of real time (the game is usually paused while a screen asks), up to six, then the
// request ends with false. Every accepted request ends in exactly one call of its callback.
// The ad network is reached only through the AdHelper adapter; its results come back through the
// on... entry points below, on the main thread.
class SDKUtil : public engine::Component {
 public:
  enum class Ads { None = 0, Video = 1, Interstitial = 2 };
  using VideoCallback = std::function<void(bool)>;
  using IdfaCallback = std::function<void(const std::optional<std::string>&)>;

  static constexpr const char* kLoadingPath = "UI/AdsLoading/AdsLoading";
  static constexpr int kTryLoadingLimit = 6;
  static constexpr float kCheckInterval = 1.0f;
  // How long a video closed without a reward waits for a reward reported just after the close.
  static constexpr float kLateRewardGrace = 1.0f;
  static constexpr float kBannerDelay = 2.0f;
  // The reward status of onRewardVideoClose: the video was watched to its reward, or closed.
  static constexpr int kRewardEarned = 1;
  static constexpr int kClosedWithoutReward = 0;

  static SDKUtil* Instance();

  // Once, at start-up: installs the host's adapter and shows the banner a moment later.
  void InitAd();
  // Installs `helper` as the adapter and wires it to this facade. For the host adapter at start-up,
  // the desktop stand-in and tests.
  void UseAdHelper(std::unique_ptr<AdHelper> helper);
  AdHelper* GetAdHelper() const { return adHelper.get(); }

  void InitIDFA(const IdfaCallback& callback);
  void OnIDFA(const std::optional<std::string>& idfa);

  bool VideoIsReady() const;
  void ShowVideo(const std::string& adPos, VideoCallback callback);
  void ShowInterstitial(const std::string& adPos);
  void LoadInterstitialAd();
  void ShowBanner();
  void HideBanner();

  void ShowLoading();
  void HideLoading();

  // Result entry points; the adapter calls them on the main thread.
  // A reward is reported with kRewardEarned, the video's close with kClosedWithoutReward, in
  // whichever order the host sends them: a close alone ends the request with false once a late
  // reward is no longer to be expected.
  void onRewardVideoClose(int rewardStatus, const std::string& placement);
  void onRewardVideoShowFail(const std::string& placementId, int code, const std::string& message);
  void onRewardVideoShowSuccess(const std::string& placementId);
  void onRewardVideoClick(const std::string& placementId);
  void onInterstitialShowSuccess(const std::string& placement);
  void onIntersShowFailed(const std::string& placement, int code, const std::string& msg);
  void onIntersHidden(const std::string& placement);

  // The application went to the background (true) or came back (false).
  void OnApplicationPause(bool pause);

  // The statistics hook: every game event passes through here.
  void SendStatsEvt(const std::string& eventName, const StatsParams& evt);

  bool IsNativeDebug() const { return _isNativeDebug; }
  // Set from the native services at creation; tests turn it on to reach the debug answers.
  void SetNativeDebug(bool on) { _isNativeDebug = on; }

  // What the facade is doing, for the screens' tests and the facade's own.
  Ads WaitingFor() const { return _ads; }
  bool VideoPending() const { return static_cast<bool>(_videoCallback); }
  engine::Node* LoadingOverlay() const { return _loading.Get(); }
  int TryLoadingCount() const { return _tryLoadingCount; }
  int BannerState() const { return _isShowBanner; }

  // The desktop stand-in (`--grant-videos`): with it every video is granted, without it no video
  // is ever ready. Process-wide, like the network it stands for: it applies to the facade that
  // exists now and to any created later.
  static void SetGrantVideos(bool grant);

  void Update() override;

 private:
  std::unique_ptr<AdHelper> MakeAdapter() const;
  void StartWait(Ads what);
  void CheckWait();
  // Ends the pending request, if any, with `rewarded`. The callback is taken out first, so a
  // requester that asks again from inside it starts a new request.
  void FinishVideo(bool rewarded);

  bool _isNativeDebug = false;  // backs IsNativeDebug
  static inline engine::Ref<SDKUtil> m_instance;
  Ads _ads = Ads::None;
  IdfaCallback _idfaCallback;
  VideoCallback _videoCallback;
  std::unique_ptr<AdHelper> adHelper;
  std::string rvAdunit = "rv";
  std::string interAdunit = "inter";
  std::string _videoAdPos;
  engine::Ref<engine::Node> _loading;
  float _loadingTime = 0;
  int32_t _tryLoadingCount = 0;
  std::string _intersitialAdPos;
  bool _bannerIsReady = false;
  int32_t _isShowBanner = 0;

  // Set while a wait has its overlay on screen: the overlay going without HideLoading means the
  // scene that showed it was replaced.
  bool _loadingShown = false;
  // Seconds left for a late reward after a close without one; below zero when not waiting.
  float _lateRewardLeft = -1;

  static inline bool grantVideos_ = false;
  bool hostInstalled_ = false;
};
