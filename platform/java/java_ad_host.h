#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/jni/java_object.h"
#include "engine/jni/java_proxy.h"
#include "platform/ad_host.h"

// The host activity on a phone, reached through the Java bridge. The activity is read from the
// player class's static field "currentActivity" on first use and kept; until the activity exists
// the field is empty, and the next call looks again. Each listener is given to the host as one
// Java proxy of the listener interface, made on its first request and kept; the rewarded-video
// listener as one proxy per showing, so that a late report names the request it belongs to. The
// proxies of the last few showings are kept for reports that come late.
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
  static constexpr size_t kKeptShowings = 8;
  using ProxyKey = std::pair<const PeloriaHelper::AdListener*, VideoRequestId>;

  engine::jni::JavaTyped ProxyOf(const Listener& listener, VideoRequestId showing);
  void ForgetOldShowings(const PeloriaHelper::AdListener* listener);

  engine::jni::JavaObject bubbleAndroidActivity;
  std::map<ProxyKey, std::unique_ptr<engine::jni::JavaProxy>> proxies_;
};
