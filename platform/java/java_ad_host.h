#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/jni/java_object.h"
#include "engine/jni/java_proxy.h"
#include "platform/ad_host.h"

// The host activity on a phone, reached through the Java bridge. The activity is read from the
// player class's static field "currentActivity" on first use and kept; until the activity exists
// the field is empty, and the next call looks again. Each listener is given to the host as one
// Java proxy of the listener interface, made on its first request and kept for the life of this
// host: a host may keep the first listener it is given and report every later ad on it, so every
// request of a kind must pass the same object. The listener tags each report with the showing
// current when it arrives.
class JavaAdHost : public AdHost {
 public:
  static constexpr const char* kPlayerClass = "boltfall.engine.GamePlayer";
  static constexpr const char* kActivityField = "currentActivity";
  static constexpr const char* kActivityClass = "android.app.Activity";

  void ShowRvAd(const std::string& placement, const Listener& listener) override;
  bool isRvReady() override;
  bool isInterstitialReady() override;
  void ShowInterAd(const std::string& placement, const Listener& listener) override;
  void ShowBanner(const Listener& listener) override;
  void HideBanner() override;

  engine::jni::JavaObject GetActivity();
  // The player class's current activity, as the native services read it too.
  static engine::jni::JavaObject ReadCurrentActivity();

 private:
  engine::jni::JavaTyped ProxyOf(const Listener& listener);

  engine::jni::JavaObject bubbleAndroidActivity;
  std::map<const PeloriaHelper::AdListener*, std::unique_ptr<engine::jni::JavaProxy>> proxies_;
};
