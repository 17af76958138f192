/*
 * Forwards ad requests to the Java activity and wraps each listener in a Java proxy that carries
 * the answers back. ProxyOf creates or reuses a proxy keyed by listener and showing id, and
 * ForgetOldShowings trims that map after each rewarded video.
 */
#include "platform/java/java_ad_host.h"

#include "engine/jni/java_class.h"
#include "platform/java/ad_listener_target.h"

engine::jni::JavaObject JavaAdHost::ReadCurrentActivity() {
  return engine::jni::JavaClass::Find(kPlayerClass).GetStaticObject(kActivityField, kActivityClass);
}

engine::jni::JavaObject JavaAdHost::GetActivity() {
  if (!bubbleAndroidActivity) bubbleAndroidActivity = ReadCurrentActivity();
  return bubbleAndroidActivity;
}

engine::jni::JavaTyped JavaAdHost::ProxyOf(const Listener& listener, VideoRequestId showing) {
  // Indexing inserts an empty slot for a new key, which the next step fills; a known key returns
  // its existing proxy.
  auto& proxy = proxies_[{listener.get(), showing}];
  if (!proxy)
    proxy = std::make_unique<engine::jni::JavaProxy>(PeloriaHelper::AdListener::kInterfaceName,
                                                     std::make_shared<AdListenerTarget>(listener, showing));
  return proxy->AsInterface();
}

void JavaAdHost::ForgetOldShowings(const PeloriaHelper::AdListener* listener) {
  // Keys sort by listener, then by showing id, so this finds the listener's lowest id from 0 up,
  // and erasing from here drops low ids first.
  auto first = proxies_.lower_bound({listener, 0});
  // With 10 entries, the loop erases at 10 and at 9 and stops at 8, leaving eight.
  size_t kept = 0;
  for (auto it = first; it != proxies_.end() && it->first.first == listener; ++it) ++kept;
  while (kept-- > kKeptShowings) first = proxies_.erase(first);
}

void JavaAdHost::ShowRvAd(const std::string& placement, const Listener& listener) {
  // The showing id is read here, so the listener must have been given its request before this
  // call.
  const engine::jni::JavaTyped proxy = ProxyOf(listener, listener->CurrentShowing());
  GetActivity().Call<void>("ShowRvAd", placement, proxy);
  ForgetOldShowings(listener.get());
}

bool JavaAdHost::isRvReady() { return GetActivity().Call<bool>("isRvReady"); }

bool JavaAdHost::isInterstitialReady() { return GetActivity().Call<bool>("isInterstitialReady"); }

void JavaAdHost::ShowInterAd(const std::string& placement, const Listener& listener) {
  GetActivity().Call<void>("ShowInterAd", placement, ProxyOf(listener, PeloriaHelper::AdListener::kCurrentShowing));
}

void JavaAdHost::ShowBanner(const Listener& listener) {
  GetActivity().Call<void>("ShowBanner", ProxyOf(listener, PeloriaHelper::AdListener::kCurrentShowing));
}

void JavaAdHost::HideBanner() { GetActivity().Call<void>("HideBanner"); }
