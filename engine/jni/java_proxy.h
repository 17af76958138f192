#pragma once
#include <jni.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/jni/java_object.h"

namespace engine::jni {

// The arguments of one interface call, read on the calling (Java) thread.
class JavaArguments {
 public:
  JavaArguments(JNIEnv* env, jobjectArray args);

  size_t Count() const { return count_; }
  bool IsString(size_t i) const;
  bool IsInt(size_t i) const;  // a boxed int, as a proxy receives an int parameter
  std::string String(size_t i) const;
  int32_t Int(size_t i) const;

 private:
  jobject At(size_t i) const;

  JNIEnv* env_;
  jobjectArray args_;
  size_t count_;
};

// What a proxy's calls reach. Invoke runs on whichever thread the Java side called from; it
// answers false for a method it does not implement, which the caller sees as an
// UnsupportedOperationException.
class JavaInvocationTarget {
 public:
  virtual ~JavaInvocationTarget() = default;
  virtual bool Invoke(const std::string& method, const JavaArguments& args) = 0;
};

// A Java object implementing the interface `interfaceName` (java.lang.reflect.Proxy) whose
// methods call `target`. The interface's methods return nothing. When the JavaProxy ends, the
// Java object may live on in the host, but its calls no longer reach the target, and a call in
// flight finishes first, since it holds the target.
class JavaProxy {
 public:
  JavaProxy(const std::string& interfaceName, std::shared_ptr<JavaInvocationTarget> target);
  ~JavaProxy();
  JavaProxy(const JavaProxy&) = delete;
  JavaProxy& operator=(const JavaProxy&) = delete;

  const JavaObject& Object() const { return proxy_; }
  // The proxy typed as its interface, as a host method declares its listener parameter.
  JavaTyped AsInterface() const;

  // The Java class that carries the native half; it must be on the VM's class path.
  static constexpr const char* kHandlerClass = "boltfall.engine.NativeInvocationHandler";

 private:
  std::string interfaceName_;
  int64_t id_;
  JavaObject proxy_;
};

}  // namespace engine::jni
