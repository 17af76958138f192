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
// request ends with false. Every accepted request ends in exactly one call of its callback: the
// first final outcome (the reward, a show failure, the give-up of the wait, the close without a
// reward) wins, and every later report of that request is logged and changes nothing. A screen
// that was told false and showed its toast is never paid behind its back afterwards.
// The ad network is reached only through the AdHelper adapter; its results come back through the
// on... entry points below, on the main thread.
//
// Reward bookkeeping. Every accepted request gets its own VideoRequestId, which the adapter is
// given with the video it shows and hands back with that video's results. A report counts only
// for the request it names and only when it carries that request's placement: a host reports on
// one listener for every video, so a report that arrives late, after the next video was shown,
// is told apart by its placement. The request's payment (what the video buys, written into the
// player's data) and the VideoAdCount step run in one store batch together with the callback, so
// the screen's own writes join the same save. The payment must not depend on the screen: it runs
// even when the screen that asked is gone, and the callback, which holds the screen weakly, shows
// the reward only when the screen is still there. A video closed without its reward is answered
// false after kCloseAnswerDelay, for hosts that send the reward just after the close.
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
  // How long after a close without a reward the request is answered false: hosts that check the
  // reward on the device report it within a frame or two of the close, and the player waits
  // behind the screen's overlay meanwhile, so the wait stays short.
  static constexpr float kCloseAnswerDelay = 1.0f;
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

  bool IsNativeDebug() const { return isNativeDebug_; }
  // Set from the native services at creation; tests turn it on to reach the debug answers.
  void SetNativeDebug(bool on) { isNativeDebug_ = on; }

  // What the facade is doing, for the screens' tests and the facade's own.
  Ads WaitingFor() const { return _ads; }
  // A request is waiting for its answer (a second one is declined meanwhile).
  bool VideoPending() const { return _video.has_value(); }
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
    VideoRequestId id = 0;
    std::string placement;
    VideoCallback callback;
    VideoPayment payment;
    bool shown = false;
    bool closed = false;
    float answerLeft = 0;  // after a close without reward, until the request is answered false
  };

  // The open request that a host's report about `request` at `placement` is for; none, with a
  // log line saying why the report is ignored, when it is for no open and shown request.
  VideoRequest* Reported(VideoRequestId request, const std::string& placement, const char* what);
  void ShowRequestedVideo();
  // The request's one final outcome: it is forgotten first, then paid (when rewarded) and told.
  void Finish(bool rewarded);
  void CloseVideo(VideoRequest& request);
  void RunVideoTimers(float dt);

  bool isNativeDebug_ = false;  // backs IsNativeDebug
  static inline engine::Ref<SDKUtil> m_instance;
  Ads _ads = Ads::None;
  IdfaCallback _idfaCallback;
  // The one open rewarded-video request: from ShowVideo to its final outcome.
  std::optional<VideoRequest> _video;
  VideoRequestId lastRequestId_ = 0;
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
  bool loadingShown_ = false;

  // The program's choices above, kept for the run.
  struct HostChoice {
    bool grantVideos = false;
    AdapterFactory hostAdapter;
  };
  static HostChoice& Host();
  bool hostInstalled_ = false;
};
