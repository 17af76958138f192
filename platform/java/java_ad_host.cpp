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

engine::jni::JavaTyped JavaAdHost::ProxyOf(const Listener& listener) {
  auto& proxy = proxies_[listener.get()];
  if (!proxy)
    proxy = std::make_unique<engine::jni::JavaProxy>(PeloriaHelper::AdListener::kInterfaceName,
                                                     std::make_shared<AdListenerTarget>(listener));
  return proxy->AsInterface();
}

void JavaAdHost::ShowRvAd(const std::string& placement, const Listener& listener) {
  GetActivity().Call<void>("ShowRvAd", placement, ProxyOf(listener));
}

bool JavaAdHost::isRvReady() { return GetActivity().Call<bool>("isRvReady"); }

bool JavaAdHost::isInterstitialReady() { return GetActivity().Call<bool>("isInterstitialReady"); }

void JavaAdHost::ShowInterAd(const std::string& placement, const Listener& listener) {
  GetActivity().Call<void>("ShowInterAd", placement, ProxyOf(listener));
}

void JavaAdHost::ShowBanner(const Listener& listener) { GetActivity().Call<void>("ShowBanner", ProxyOf(listener)); }

void JavaAdHost::HideBanner() { GetActivity().Call<void>("HideBanner"); }
