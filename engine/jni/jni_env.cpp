#include "engine/jni/jni_env.h"

#include <algorithm>
#include <atomic>

#include "engine/jni/java_exception.h"

namespace engine::jni {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};

// OpenJDK declares AttachCurrentThread with void**, Android with JNIEnv**; the overload that
// matches this jni.h is chosen, so the same source builds for both.
[[maybe_unused]] jint Attach(jint (*attach)(JavaVM*, void**, void*), JavaVM* vm, JNIEnv** env) {
  return attach(vm, reinterpret_cast<void**>(env), nullptr);
}
[[maybe_unused]] jint Attach(jint (*attach)(JavaVM*, JNIEnv**, void*), JavaVM* vm, JNIEnv** env) {
  return attach(vm, env, nullptr);
}

// Detaches, when the thread ends, a thread that this bridge attached; a thread the VM made
// (the host's own threads) stays as the VM left it.
struct ThreadAttachment {
  JavaVM* vm = nullptr;
  ~ThreadAttachment() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local ThreadAttachment t_attachment;

}  // namespace

void JniEnv::UseVm(JavaVM* vm) { g_vm = vm; }
bool JniEnv::HasVm() { return g_vm.load() != nullptr; }

JavaVM* JniEnv::Vm() {
  JavaVM* vm = g_vm.load();
  if (!vm) throw JavaException("No Java VM: the Java bridge was not given one");
  return vm;
}

JNIEnv* JniEnv::Get() {
  JavaVM* vm = Vm();
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
  if (Attach(vm->functions->AttachCurrentThread, vm, &env) != JNI_OK || !env)
    throw JavaException("Could not attach this thread to the Java VM");
  t_attachment.vm = vm;
  return env;
}

void JniEnv::ThrowIfPending(JNIEnv* env, const std::string& what) {
  jthrowable thrown = env->ExceptionOccurred();
  if (!thrown) return;
  env->ExceptionClear();
  std::string message = what;
  jclass throwable = env->FindClass("java/lang/Throwable");
  jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
  if (toString) {
    auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (text && !env->ExceptionCheck()) {
      const char* chars = env->GetStringUTFChars(text, nullptr);
      if (chars) {
        message += ": " + std::string(chars);
        env->ReleaseStringUTFChars(text, chars);
      }
    }
    env->ExceptionClear();
    if (text) env->DeleteLocalRef(text);
  }
  env->ExceptionClear();
  if (throwable) env->DeleteLocalRef(throwable);
  env->DeleteLocalRef(thrown);
  throw JavaException(message);
}

std::string JniEnv::SlashedName(std::string className) {
  std::replace(className.begin(), className.end(), '.', '/');
  return className;
}

LocalFrame::LocalFrame(JNIEnv* env, jint capacity) : env_(env) {
  if (env_->PushLocalFrame(capacity) != 0) {
    env_->ExceptionClear();
    throw JavaException("Out of Java local references");
  }
}

LocalFrame::~LocalFrame() { env_->PopLocalFrame(nullptr); }

}  // namespace engine::jni
