#pragma once
#include <jni.h>

#include <string>

namespace engine::jni {

// The process's Java VM and this thread's JNIEnv. The VM is handed over once (by JNI_OnLoad on a
// phone, by the test harness on the desktop); a native thread that calls Java is attached on its
// first call and detached when it ends, so host threads and our own threads use one code path.
class JniEnv {
 public:
  static void UseVm(JavaVM* vm);
  static bool HasVm();
  static JavaVM* Vm();

  // This thread's environment, attaching the thread when it is not attached yet.
  static JNIEnv* Get();

  // Turns a pending Java exception into a JavaException naming `what`; returns when none is.
  static void ThrowIfPending(JNIEnv* env, const std::string& what);

  // `className` in dotted or slashed form, as JNI wants it: "java/util/HashMap".
  static std::string SlashedName(std::string className);
};

// Every local reference made while it lives is released when it ends, so a call that builds
// strings and arrays for its arguments leaves the thread's local table as it found it.
class LocalFrame {
 public:
  explicit LocalFrame(JNIEnv* env, jint capacity = 16);
  ~LocalFrame();
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env_;
};

}  // namespace engine::jni
