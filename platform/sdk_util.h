#pragma once
#include <cstdint>
#include <functional>
#include <map>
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
// request ends with false. Every accepted request ends in exactly one call of its callback, with one
// exception: a reward that arrives late, after the request was answered false, calls it once more
// with true (see below).
// The ad network is reached only through the AdHelper adapter; its results come back through the
// on... entry points below, on the main thread.
//
// Reward bookkeeping. Every accepted request gets its own VideoRequestId, which the adapter is
// given with the video it shows and hands back with that video's results. A reward is paid to the
// request it names, once: the request's payment (what the video buys, written into the player's
// data) and the VideoAdCount step run in one store batch together with the callback, so the
// screen's own writes join the same save. The payment must not depend on the screen: it runs
// even when the screen that asked is gone, and the callback, which holds the screen weakly, shows
// the reward only when the screen is still there. A video closed without its reward answers its
// screen false after kCloseAnswerDelay, so that nobody waits behind an overlay, but stays payable
// for kLateRewardGrace after the close. Reports for a request that has ended, that was never
// shown, or that was already paid change nothing.
class SDKUtil : public engine::Component {
 public:
  enum class Ads { None = 0, Video = 1, Interstitial = 2 };
  using VideoCallback = std::function<void(bool)>;
  // What a rewarded video pays, written into the player's data; never touches a screen.
  using VideoPayment = std::function<void()>;
  using IdfaCallback = std::function<void(const std::optional<std::string>&)>;

  static constexpr const char* kLoadingPath = "UI/AdsLoading/AdsLoading";
  static constexpr int kTryLoadingLimit = 6;
  static constexpr float kCheckInterval = 1.0f;
  // How long after a close without a reward the requesting screen is answered false: hosts that
  // check the reward on the device report it within a frame or two of the close.
  static constexpr float kCloseAnswerDelay = 1.0f;
  // How long after the close a reward is still paid. Networks that verify rewards on their server
  // report them after a round trip through it, which on a weak mobile connection takes seconds to
  // tens of seconds; 30 s covers that while a report older than it is certainly not an answer
  // the player is still waiting for.
  static constexpr float kLateRewardGrace = 30.0f;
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
  // `payment` runs once when the reward comes, before `callback(true)`, whether or not the screen
  // that asked is still there.
  void ShowVideo(const std::string& adPos, VideoCallback callback, VideoPayment payment = {});
  void ShowInterstitial(const std::string& adPos);
  void LoadInterstitialAd();
  void ShowBanner();
  void HideBanner();

  void ShowLoading();
  void HideLoading();

  // Result entry points; the adapter calls them on the main thread.
  // A reward is reported with kRewardEarned, the video's close with kClosedWithoutReward, in
  // whichever order the host sends them. `request` is the identity the adapter was given with the
  // video; 0 stands for the video shown last, for an adapter that cannot tell its showings apart.
  void onRewardVideoClose(int rewardStatus, const std::string& placement, VideoRequestId request = 0);
  void onRewardVideoShowFail(const std::string& placementId, int code, const std::string& message,
                             VideoRequestId request = 0);
  void onRewardVideoShowSuccess(const std::string& placementId);
  void onRewardVideoClick(const std::string& placementId);
  void onInterstitialShowSuccess(const std::string& placement);
  void onIntersShowFailed(const std::string& placement, int code, const std::string& msg);
  void onIntersHidden(const std::string& placement);

  // The application went to the background (true) or came back (false).
  void OnApplicationPause(bool pause) override;

  // The statistics hook: every game event passes through here.
  void SendStatsEvt(const std::string& eventName, const StatsParams& evt);

  bool IsNativeDebug() const { return _isNativeDebug; }
  // Set from the native services at creation; tests turn it on to reach the debug answers.
  void SetNativeDebug(bool on) { _isNativeDebug = on; }

  // What the facade is doing, for the screens' tests and the facade's own.
  Ads WaitingFor() const { return _ads; }
  // A request is waiting for its answer (a second one is declined meanwhile).
  bool VideoPending() const { return UnansweredId() != 0; }
  // Requests still open: waiting, showing, or closed and within the late-reward grace.
  int OpenVideoRequests() const { return static_cast<int>(_requests.size()); }
  engine::Node* LoadingOverlay() const { return _loading.Get(); }
  int TryLoadingCount() const { return _tryLoadingCount; }
  int BannerState() const { return _isShowBanner; }

  // The desktop stand-in (`--grant-videos`): with it every video is granted, without it no video
  // is ever ready. For the whole run of the game (the engine), like the network it stands for: it
  // applies to the facade that exists now and to any created later.
  static void SetGrantVideos(bool grant);
  // The host's adapter that start-up installs, chosen once by the program: the desktop's demo
  // host (`--ads demo`), or on a phone the activity's. Unset, the stand-in above answers for the
  // host. For the whole run, like SetGrantVideos, which wins over it.
  using AdapterFactory = std::function<std::unique_ptr<AdHelper>()>;
  static void SetHostAdapter(AdapterFactory factory);

  void Update() override;

 private:
  std::unique_ptr<AdHelper> MakeAdapter() const;
  void StartWait(Ads what);
  void CheckWait();
  struct VideoRequest {
    VideoCallback callback;
    VideoPayment payment;
    bool shown = false;
    bool answered = false;
    bool closed = false;
    float answerLeft = 0;  // after a close without reward, until the screen is answered false
    float graceLeft = 0;   // after the close, until a reward is no longer paid
  };

  VideoRequest* Find(VideoRequestId id);
  VideoRequestId UnansweredId() const;
  void ShowRequestedVideo();
  // Answers the request false and forgets it: it was not shown, or its showing failed.
  void FailVideo(VideoRequestId id);
  void Answer(VideoRequestId id, bool rewarded);
  void PayReward(VideoRequestId id);
  void CloseVideo(VideoRequestId id);
  void RunVideoTimers(float dt);

  bool _isNativeDebug = false;  // backs IsNativeDebug
  static inline engine::Ref<SDKUtil> m_instance;
  Ads _ads = Ads::None;
  IdfaCallback _idfaCallback;
  // Open rewarded-video requests by identity; at most one is unanswered. A map: a callback may
  // start a new request while its own is being answered.
  std::map<VideoRequestId, VideoRequest> _requests;
  VideoRequestId _lastRequestId = 0;
  VideoRequestId _shownRequest = 0;
  std::unique_ptr<AdHelper> adHelper;
  std::string rvAdunit = "rv";
  std::string interAdunit = "inter";
  std::string _videoAdPos;
  engine::Ref<engine::Node> _loading;
  float _loadingTime = 0;
  int32_t _tryLoadingCount = 0;
  std::string _intersitialAdPos;
  [[maybe_unused]] bool _bannerIsReady = false;  // nothing sets or reads it yet
  int32_t _isShowBanner = 0;

  // Set while a wait has its overlay on screen: the overlay going without HideLoading means the
  // scene that showed it was replaced.
  bool _loadingShown = false;

  // The program's choices above, kept for the run.
  struct HostChoice {
    bool grantVideos = false;
    AdapterFactory hostAdapter;
  };
  static HostChoice& Host();
  bool hostInstalled_ = false;
};
