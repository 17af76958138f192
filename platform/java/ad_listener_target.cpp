#include "platform/java/ad_listener_target.h"

#include <functional>
#include <map>

namespace {

using Listener = PeloriaHelper::AdListener;
using Args = engine::jni::JavaArguments;

// The interface's methods: the argument types ('S' a string, 'I' an int) and the call.
struct Method {
  const char* types;
  std::function<void(Listener&, const Args&)> call;
};

const std::map<std::string, Method>& Methods() {
  static const std::map<std::string, Method> methods = {
      {"onShow", {"S", [](Listener& l, const Args& a) { l.onShow(a.String(0)); }}},
      {"onShowFailed", {"SIS", [](Listener& l, const Args& a) { l.onShowFailed(a.String(0), a.Int(1), a.String(2)); }}},
      {"onClose", {"S", [](Listener& l, const Args& a) { l.onClose(a.String(0)); }}},
      {"onClick", {"S", [](Listener& l, const Args& a) { l.onClick(a.String(0)); }}},
      {"onAdImpression", {"S", [](Listener& l, const Args& a) { l.onAdImpression(a.String(0)); }}},
      {"onUserEarnedReward", {"S", [](Listener& l, const Args& a) { l.onUserEarnedReward(a.String(0)); }}},
      {"onBannerFailedToLoad",
       {"IS", [](Listener& l, const Args& a) { l.onBannerFailedToLoad(a.Int(0), a.String(1)); }}},
      {"onBannerLoaded", {"", [](Listener& l, const Args&) { l.onBannerLoaded(); }}},
      {"onBannerOpened", {"", [](Listener& l, const Args&) { l.onBannerOpened(); }}},
  };
  return methods;
}

bool ArgumentsMatch(const std::string& types, const Args& args) {
  // Comparing the counts first keeps the index below within both lists.
  if (args.Count() != types.size()) return false;
  for (size_t i = 0; i < types.size(); ++i)
    if (types[i] == 'S' ? !args.IsString(i) : !args.IsInt(i)) return false;
  return true;
}

}  // namespace

bool AdListenerTarget::Invoke(const std::string& method, const Args& args) {
  auto it = Methods().find(method);
  if (it == Methods().end() || !ArgumentsMatch(it->second.types, args)) return false;
  // The adapter may have ended: the call is accepted and dropped.
  if (auto listener = listener_.lock()) it->second.call(*listener, args);
  return true;
}
