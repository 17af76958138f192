#include "platform/sdk_util.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "platform/stats_sink.h"

SDKUtil* SDKUtil::Instance() {
  if (!m_instance) {
    engine::Node* node = engine::Node::Create("[SDKUtil]");
    engine::Node::DontDestroyOnLoad(node);
    m_instance = node->AddComponent<SDKUtil>();
  }
  return m_instance.Get();
}

void SDKUtil::SendStatsEvt(const std::string& eventName, const StatsParams& evt) { StatsSink::Deliver(eventName, evt); }

void SDKUtil::ShowVideo(const std::string& adPos, std::function<void(bool)> callback) {
  _videoAdPos = adPos;
  if (!grantVideos_) {
    engine::Log::Info("Rewarded video requested at " + adPos + ": no ad network on this platform");
    if (callback) callback(false);
    return;
  }
  engine::Log::Info("Rewarded video requested at " + adPos + ": granted by the desktop stand-in");
  // Never inside the tap that asked: the screen that asked must finish its click first, as it
  // does while a real video plays.
  if (callback) engine::Engine::Current().MainThreadQueue().Post([cb = std::move(callback)] { cb(true); });
}

void SDKUtil::ShowInterstitial(const std::string& adPos) {
  _intersitialAdPos = adPos;
  engine::Log::Info("Interstitial requested at " + adPos);
}

void SDKUtil::ShowBanner() {}
void SDKUtil::HideBanner() {}
