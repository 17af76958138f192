#pragma once
#include <jni.h>

#include <memory>
#include <string>

namespace engine::jni {

// A Java object held by a global reference, so it may be kept across calls and threads. Copies
// share the reference; the last one releases it. An empty JavaObject stands for Java's null.
class JavaObject {
 public:
  JavaObject() = default;

  // Keeps `local` (which may be null) and releases the local reference.
  static JavaObject Adopt(JNIEnv* env, jobject local);

  jobject Get() const { return ref_.get(); }
  explicit operator bool() const { return ref_ != nullptr; }
  bool IsInstanceOf(const std::string& className) const;

  template <class R, class... A>
  R Call(const std::string& method, const A&... args) const;
  // For a method whose result is an object: `resultClass` names the declared result type.
  template <class... A>
  JavaObject CallObject(const std::string& method, const std::string& resultClass, const A&... args) const;

 private:
  std::shared_ptr<_jobject> ref_;
};

// An object passed where a method declares the Java type `className` (an interface, say), so
// that the call's signature names that type instead of java.lang.Object.
struct JavaTyped {
  jobject object;
  std::string descriptor;
};
JavaTyped As(const JavaObject& object, const std::string& className);

}  // namespace engine::jni

#include "engine/jni/java_call.h"
