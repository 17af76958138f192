#pragma once
#include <memory>
#include <string>

#include "engine/jni/java_proxy.h"
#include "platform/ad_listener.h"

// Where the Java proxy of an AdListener delivers the host's calls: each interface method is
// matched by its name and the types of its arguments and passed to the listener, on the host's
// thread. A call that matches none is refused, so a host built against another version of the
// interface fails loudly instead of being ignored.
class AdListenerTarget : public engine::jni::JavaInvocationTarget {
 public:
  explicit AdListenerTarget(std::weak_ptr<PeloriaHelper::AdListener> listener) : listener_(std::move(listener)) {}

  bool Invoke(const std::string& method, const engine::jni::JavaArguments& args) override;

 private:
  std::weak_ptr<PeloriaHelper::AdListener> listener_;
};
