#include "platform/desktop_ad_host.h"

#include <limits>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "platform/ad_listener.h"

namespace {

// No clock time reaches infinity, so a ready time set to this keeps its kind of ad unready.
constexpr double kNever = std::numeric_limits<double>::infinity();

void DestroyIfAlive(engine::Node* node) {
  if (node && engine::Engine::HasCurrent()) engine::Node::Destroy(node);
}

}  // namespace

DesktopAdHost::DesktopAdHost()
    : rewardedReadyAt_(Now() + kReadyDelay),
      interstitialReadyAt_(Now() + kReadyDelay),
      thread_([this] { RunReports(); }) {}

DesktopAdHost::~DesktopAdHost() {
  {
    // Set under the mutex, or the thread could test the flag, miss the change and then sleep
    // through the notify.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Reports already queued are still delivered first, because RunReports returns only on an empty
  // queue.
  thread_.join();
  // The screen would call back into this host when closed.
  DestroyIfAlive(screen_ ? screen_->GetNode() : nullptr);
  DestroyIfAlive(banner_.Get());
}

std::unique_ptr<AdHelper> DesktopAdHost::NewAdapter() {
  return std::make_unique<PeloriaHelper>(std::make_unique<DesktopAdHost>());
}

// The real-time clock of the game: it runs while the game is paused behind a screen.
double DesktopAdHost::Now() { return engine::Time::UnscaledTime(); }

bool DesktopAdHost::isRvReady() { return !screen_ && Now() >= rewardedReadyAt_; }

bool DesktopAdHost::isInterstitialReady() { return !screen_ && Now() >= interstitialReadyAt_; }

void DesktopAdHost::ShowRvAd(const std::string& placement, const Listener& listener) {
  if (Show(DesktopAdScreen::Kind::Rewarded, placement, listener, kVideoSeconds)) return;
  // Read now, on the main thread: by the time the report is sent, a newer request may be current.
  const VideoRequestId showing = listener->CurrentShowing();
  Send(listener, [placement, showing](PeloriaHelper::AdListener& l) {
    l.onShowFailed(placement, kNotReadyCode, "no video ready", showing);
  });
}

void DesktopAdHost::ShowInterAd(const std::string& placement, const Listener& listener) {
  if (Show(DesktopAdScreen::Kind::Interstitial, placement, listener, kInterstitialSeconds)) return;
  Send(listener,
       [placement](PeloriaHelper::AdListener& l) { l.onShowFailed(placement, kNotReadyCode, "no ad ready"); });
}

// Answers false without sending a report; the caller then reports the failure.
bool DesktopAdHost::Show(DesktopAdScreen::Kind kind, const std::string& placement, const Listener& listener,
                         float seconds) {
  const bool rewarded = kind == DesktopAdScreen::Kind::Rewarded;
  if (!(rewarded ? isRvReady() : isInterstitialReady())) return false;
  engine::Node* node = engine::Resources::Instantiate(kScreenPath);
  DesktopAdScreen* screen = node ? node->GetComponentInChildren<DesktopAdScreen>() : nullptr;
  if (!screen) {
    engine::Log::Warning(std::string("Desktop ad screen template missing: ") + kScreenPath);
    DestroyIfAlive(node);
    return false;
  }
  // An interstitial is asked for just before a level reloads; it stays up over the new scene.
  engine::Node::DontDestroyOnLoad(node);
  // While screen_ is set neither kind of ad is ready, so two screens cannot be up together.
  screen_ = screen;
  (rewarded ? rewardedReadyAt_ : interstitialReadyAt_) = kNever;
  // Held weakly, so an open screen does not keep the listener alive.
  WeakListener weak = listener;
  // Every report of a video names the request it was shown for, as a host that keeps its
  // showings apart does.
  const VideoRequestId showing = rewarded ? listener->CurrentShowing() : PeloriaHelper::AdListener::kCurrentShowing;
  screen->Begin(kind, placement, seconds, [this, kind, placement, weak, showing](bool watched) {
    Closed(kind, placement, weak, showing, watched);
  });
  Send(weak, [placement, showing](PeloriaHelper::AdListener& l) {
    l.onShow(placement, showing);
    l.onAdImpression(placement, showing);
  });
  return true;
}

void DesktopAdHost::Closed(DesktopAdScreen::Kind kind, const std::string& placement, const WeakListener& listener,
                           VideoRequestId showing, bool watched) {
  screen_.Reset();
  const bool rewarded = kind == DesktopAdScreen::Kind::Rewarded;
  (rewarded ? rewardedReadyAt_ : interstitialReadyAt_) = Now() + kReadyDelay;
  if (!rewarded || !watched) {
    Send(listener, [placement, showing](PeloriaHelper::AdListener& l) { l.onClose(placement, showing); });
    return;
  }
  // The order flips with each watched video, so of two in a row one reports its reward before the
  // close and the other after it. Unwatched videos leave the order as it was.
  const bool rewardFirst = rewardBeforeClose_;
  rewardBeforeClose_ = !rewardBeforeClose_;
  Send(listener, [placement, showing, rewardFirst](PeloriaHelper::AdListener& l) {
    if (!rewardFirst) l.onClose(placement, showing);
    l.onUserEarnedReward(placement, showing);
    if (rewardFirst) l.onClose(placement, showing);
  });
}

void DesktopAdHost::ShowBanner(const Listener& listener) {
  // A banner already up is kept and simply reported as loaded again.
  if (!banner_) {
    engine::Node* banner = engine::Resources::Instantiate(kBannerPath);
    if (!banner) {
      Send(listener, [](PeloriaHelper::AdListener& l) { l.onBannerFailedToLoad(kNotReadyCode, "no banner layout"); });
      return;
    }
    engine::Node::DontDestroyOnLoad(banner);
    banner_ = banner;
  }
  Send(listener, [](PeloriaHelper::AdListener& l) {
    l.onBannerLoaded();
    l.onAdImpression(kBannerPlacement);
  });
}

void DesktopAdHost::HideBanner() {
  DestroyIfAlive(banner_.Get());
  banner_.Reset();
}

void DesktopAdHost::Send(const WeakListener& listener, Report report) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    reports_.push_back([listener, report = std::move(report)] {
      // The listener is looked up at delivery; if it has gone by then, the report is dropped.
      if (auto l = listener.lock()) report(*l);
    });
  }
  wake_.notify_one();
}

void DesktopAdHost::RunReports() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !reports_.empty(); });
    // An empty queue here means the wait ended because of stopping_.
    if (reports_.empty()) return;
    std::function<void()> report = std::move(reports_.front());
    reports_.pop_front();
    // Marks the report that has left the queue but is still running, which Flush could not
    // otherwise see. The mutex is released meanwhile so that Send can add more.
    busy_ = true;
    lock.unlock();
    report();
    lock.lock();
    busy_ = false;
    if (reports_.empty()) idle_.notify_all();
  }
}

// Waits until the listener has been called for each queued report; the events themselves still
// need the main-thread queue to run. Calling this from inside a report would wait forever, as
// busy_ stays set until that report returns.
void DesktopAdHost::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return reports_.empty() && !busy_; });
}
