#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "platform/ad_host.h"
#include "platform/desktop_ad_screen.h"

// A host in the game's own process that plays the part of a phone's ad network, so the whole ad
// flow can be played on the desktop: a rewarded video and an interstitial are ready a few
// seconds after start-up and again a few seconds after each show; a show is a full-screen ad in
// the window; the banner is a strip along the bottom. Like a real network it answers from a
// thread of its own, and it reports a watched video's reward and close in alternating order,
// since hosts send them either way round.
class DesktopAdHost : public AdHost {
 public:
  static constexpr float kReadyDelay = 3.0f;
  static constexpr float kVideoSeconds = 5.0f;
  static constexpr float kInterstitialSeconds = 3.0f;
  static constexpr const char* kScreenPath = "UI/DesktopAd/Screen";
  static constexpr const char* kBannerPath = "UI/DesktopAd/Banner";
  static constexpr const char* kBannerPlacement = "Banner";
  static constexpr int kNotReadyCode = 1;

  DesktopAdHost();
  ~DesktopAdHost() override;

  // The phone's adapter over this host: what start-up installs with `--ads demo`.
  static std::unique_ptr<AdHelper> NewAdapter();

  void ShowRvAd(const std::string& placement, const Listener& listener) override;
  bool isRvReady() override;
  bool isInterstitialReady() override;
  void ShowInterAd(const std::string& placement, const Listener& listener) override;
  void ShowBanner(const Listener& listener) override;
  void HideBanner() override;

  // Waits until the host's thread has made every call it was given so far.
  void Flush();
  DesktopAdScreen* Screen() const { return screen_.Get(); }
  engine::Node* Banner() const { return banner_.Get(); }

 private:
  using WeakListener = std::weak_ptr<PeloriaHelper::AdListener>;
  using Report = std::function<void(PeloriaHelper::AdListener&)>;

  // Queues `report` for the host's thread, which calls it on the listener if it still lives.
  void Send(const WeakListener& listener, Report report);
  void RunReports();
  bool Show(DesktopAdScreen::Kind kind, const std::string& placement, const Listener& listener, float seconds);
  void Closed(DesktopAdScreen::Kind kind, const std::string& placement, const WeakListener& listener,
              VideoRequestId showing, bool watched);
  static double Now();

  double rewardedReadyAt_;
  double interstitialReadyAt_;
  bool rewardBeforeClose_ = true;
  engine::Ref<DesktopAdScreen> screen_;
  engine::Ref<engine::Node> banner_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> reports_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};
