/*
 * Carries host callbacks from any thread to the main thread. Each callback copies its arguments
 * into a closure and gives it to HandOff, which settles the request it reports on and posts it to
 * the queue; the event is raised when the queue runs.
 */
#include "platform/ad_listener.h"

#include <utility>

#include "engine/core/log.h"

PeloriaHelper::AdListener::AdListener(engine::DispatchQueue& mainThread) : mainThread_(&mainThread) {}

// Taking the mutex waits out a HandOff that is posting, so once this returns no host call touches
// the queue.
void PeloriaHelper::AdListener::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  mainThread_ = nullptr;
}

void PeloriaHelper::AdListener::HandOff(const char* line, VideoRequestId showing,
                                        std::function<void(AdListener&)> raise) {
  // Settled on arrival, not when the queue runs: a call that comes during request 4 keeps that tag
  // even if SetShowing(5) follows before its event is raised.
  if (showing == kCurrentShowing) showing = showing_.load();
  std::lock_guard<std::mutex> lock(mutex_);
  if (!mainThread_) return;
  // Holds the listener weakly, so a queued call does not keep it alive; the log line is written
  // either way. `line` is kept as a bare pointer and must outlive the queue, as the literals
  // passed below do.
  mainThread_->Post([self = weak_from_this(), line, showing, raise = std::move(raise)] {
    engine::Log::Info(line);
    auto listener = self.lock();
    if (!listener) return;
    // Must be set before the event, since subscribers read it through RaisedShowing.
    listener->raised_ = showing;
    raise(*listener);
  });
}

void PeloriaHelper::AdListener::onShow(const std::string& placement, VideoRequestId showing) {
  HandOff("Kavu--onShow", showing, [placement](AdListener& l) { l.OnShow.Raise(placement); });
}

void PeloriaHelper::AdListener::onShowFailed(const std::string& placement, int32_t code, const std::string& msg,
                                             VideoRequestId showing) {
  HandOff("Kavu--onShowFailed", showing,
          [placement, code, msg](AdListener& l) { l.OnShowFailed.Raise(placement, code, msg); });
}

void PeloriaHelper::AdListener::onClose(const std::string& placement, VideoRequestId showing) {
  HandOff("Kavu--onClose", showing, [placement](AdListener& l) { l.OnClose.Raise(placement); });
}

void PeloriaHelper::AdListener::onClick(const std::string& placement, VideoRequestId showing) {
  HandOff("Kavu--onClick", showing, [placement](AdListener& l) { l.OnClick.Raise(placement); });
}

void PeloriaHelper::AdListener::onAdImpression(const std::string& placement, VideoRequestId showing) {
  HandOff("Kavu--onAdImpression", showing, [placement](AdListener& l) { l.OnAdImpression.Raise(placement); });
}

void PeloriaHelper::AdListener::onUserEarnedReward(const std::string& placement, VideoRequestId showing) {
  HandOff("Kavu--onUserEarnedReward", showing, [placement](AdListener& l) { l.OnUserEarnedReward.Raise(placement); });
}

void PeloriaHelper::AdListener::onBannerFailedToLoad(int32_t code, const std::string& message) {
  HandOff("Kavu--onBannerFailedToLoad", kCurrentShowing,
          [code, message](AdListener& l) { l.OnBannerFailedToLoad.Raise(code, message); });
}

void PeloriaHelper::AdListener::onBannerLoaded() {
  HandOff("Kavu--onBannerLoaded", kCurrentShowing, [](AdListener& l) { l.OnBannerLoaded.Raise(); });
}

void PeloriaHelper::AdListener::onBannerOpened() {
  HandOff("Kavu--onBannerOpened", kCurrentShowing, [](AdListener& l) { l.OnBannerOpened.Raise(); });
}
