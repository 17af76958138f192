#include "platform/ad_listener.h"

#include <utility>

#include "engine/core/log.h"

PeloriaHelper::AdListener::AdListener(engine::DispatchQueue& mainThread) : mainThread_(&mainThread) {}

void PeloriaHelper::AdListener::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  mainThread_ = nullptr;
}

void PeloriaHelper::AdListener::HandOff(const char* line, std::function<void(AdListener&)> raise) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!mainThread_) return;
  mainThread_->Post([self = weak_from_this(), line, showing = showing_.load(), raise = std::move(raise)] {
    engine::Log::Info(line);
    auto listener = self.lock();
    if (!listener) return;
    listener->raised_ = showing;
    raise(*listener);
  });
}

void PeloriaHelper::AdListener::onShow(const std::string& placement) {
  HandOff("Kavu--onShow", [placement](AdListener& l) { l.OnShow.Raise(placement); });
}

void PeloriaHelper::AdListener::onShowFailed(const std::string& placement, int32_t code, const std::string& msg) {
  HandOff("Kavu--onShowFailed", [placement, code, msg](AdListener& l) { l.OnShowFailed.Raise(placement, code, msg); });
}

void PeloriaHelper::AdListener::onClose(const std::string& placement) {
  HandOff("Kavu--onClose", [placement](AdListener& l) { l.OnClose.Raise(placement); });
}

void PeloriaHelper::AdListener::onClick(const std::string& placement) {
  HandOff("Kavu--onClick", [placement](AdListener& l) { l.OnClick.Raise(placement); });
}

void PeloriaHelper::AdListener::onAdImpression(const std::string& placement) {
  HandOff("Kavu--onAdImpression", [placement](AdListener& l) { l.OnAdImpression.Raise(placement); });
}

void PeloriaHelper::AdListener::onUserEarnedReward(const std::string& placement) {
  HandOff("Kavu--onUserEarnedReward", [placement](AdListener& l) { l.OnUserEarnedReward.Raise(placement); });
}

void PeloriaHelper::AdListener::onBannerFailedToLoad(int32_t code, const std::string& message) {
  HandOff("Kavu--onBannerFailedToLoad",
          [code, message](AdListener& l) { l.OnBannerFailedToLoad.Raise(code, message); });
}

void PeloriaHelper::AdListener::onBannerLoaded() {
  HandOff("Kavu--onBannerLoaded", [](AdListener& l) { l.OnBannerLoaded.Raise(); });
}

void PeloriaHelper::AdListener::onBannerOpened() {
  HandOff("Kavu--onBannerOpened", [](AdListener& l) { l.OnBannerOpened.Raise(); });
}
