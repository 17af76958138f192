#pragma once
// How the bridge's calls are made: the JNI signature built from the C++ argument types, the
// arguments turned into Java values inside a local frame, and the typed call chosen by result.
#include <jni.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/jni/java_exception.h"
#include "engine/jni/java_object.h"
#include "engine/jni/java_string.h"
#include "engine/jni/jni_env.h"

namespace engine::jni::detail {

std::string ObjectDescriptor(const std::string& className);

inline std::string Descriptor(bool) { return "Z"; }
inline std::string Descriptor(int32_t) { return "I"; }
inline std::string Descriptor(int64_t) { return "J"; }
inline std::string Descriptor(const std::string&) { return "Ljava/lang/String;"; }
// Without this overload a string literal would pick the bool one, because pointer to bool is a
// built-in conversion and ranks above making a std::string.
inline std::string Descriptor(const char*) { return "Ljava/lang/String;"; }
inline std::string Descriptor(const std::vector<int32_t>&) { return "[I"; }
inline std::string Descriptor(const std::vector<int64_t>&) { return "[J"; }
// JNI matches signatures exactly, so a plain JavaObject fits just those parameters declared as
// Object. For a more specific parameter type, wrap the argument with As.
inline std::string Descriptor(const JavaObject&) { return "Ljava/lang/Object;"; }
inline std::string Descriptor(const JavaTyped& typed) { return typed.descriptor; }

// The new local references made here are released by the caller's LocalFrame.
jvalue ToJava(JNIEnv* env, bool value);
jvalue ToJava(JNIEnv* env, int32_t value);
jvalue ToJava(JNIEnv* env, int64_t value);
jvalue ToJava(JNIEnv* env, const std::string& value);
jvalue ToJava(JNIEnv* env, const char* value);
jvalue ToJava(JNIEnv* env, const std::vector<int32_t>& value);
jvalue ToJava(JNIEnv* env, const std::vector<int64_t>& value);
jvalue ToJava(JNIEnv* env, const JavaObject& value);
jvalue ToJava(JNIEnv* env, const JavaTyped& value);

template <class R>
std::string ResultDescriptor() {
  if constexpr (std::is_void_v<R>)
    return "V";
  else if constexpr (std::is_same_v<R, bool>)
    return "Z";
  else if constexpr (std::is_same_v<R, int32_t>)
    return "I";
  else if constexpr (std::is_same_v<R, int64_t>)
    return "J";
  else if constexpr (std::is_same_v<R, std::string>)
    return "Ljava/lang/String;";
  else
    static_assert(std::is_void_v<R>, "unsupported Java result type");
}

// An int32_t and a string with result "V" give "(ILjava/lang/String;)V". The empty string that
// starts the fold makes a call without arguments give "()V".
template <class... A>
std::string Signature(const std::string& result, const A&... args) {
  return "(" + (std::string() + ... + Descriptor(args)) + ")" + result;
}

enum class CallKind { Instance, Static, Constructor };

// Where a call goes: an instance method of `object`, a static method of `cls`, or a new `cls`.
struct CallTarget {
  // Null for static calls and constructors.
  jobject object;
  // Needed for instance calls too, since FindMethod looks the method up in it.
  jclass cls;
  CallKind kind;
};

jmethodID FindMethod(JNIEnv* env, const CallTarget& target, const std::string& name, const std::string& signature);

template <class R>
R Invoke(JNIEnv* env, const CallTarget& t, jmethodID id, const jvalue* args, const std::string& what) {
  const bool isStatic = t.kind == CallKind::Static;
  if constexpr (std::is_void_v<R>) {
    isStatic ? env->CallStaticVoidMethodA(t.cls, id, args) : env->CallVoidMethodA(t.object, id, args);
    JniEnv::ThrowIfPending(env, what);
  } else if constexpr (std::is_same_v<R, bool>) {
    jboolean r =
        isStatic ? env->CallStaticBooleanMethodA(t.cls, id, args) : env->CallBooleanMethodA(t.object, id, args);
    JniEnv::ThrowIfPending(env, what);
    return r == JNI_TRUE;
  } else if constexpr (std::is_same_v<R, int32_t>) {
    jint r = isStatic ? env->CallStaticIntMethodA(t.cls, id, args) : env->CallIntMethodA(t.object, id, args);
    JniEnv::ThrowIfPending(env, what);
    return r;
  } else if constexpr (std::is_same_v<R, int64_t>) {
    jlong r = isStatic ? env->CallStaticLongMethodA(t.cls, id, args) : env->CallLongMethodA(t.object, id, args);
    JniEnv::ThrowIfPending(env, what);
    return r;
  } else {
    jobject r = t.kind == CallKind::Constructor ? env->NewObjectA(t.cls, id, args)
                : isStatic                      ? env->CallStaticObjectMethodA(t.cls, id, args)
                                                : env->CallObjectMethodA(t.object, id, args);
    JniEnv::ThrowIfPending(env, what);
    if constexpr (std::is_same_v<R, std::string>)
      return JavaString::FromJava(env, static_cast<jstring>(r));
    else
      return JavaObject::Adopt(env, r);
  }
}

// One call, start to finish, with every local reference it made released before it returns.
template <class R, class... A>
R CallMethod(const CallTarget& target, const std::string& name, const std::string& result, const A&... args) {
  JNIEnv* env = JniEnv::Get();
  // Leaves room for one reference per argument plus eight spare, so two arguments ask for 10.
  LocalFrame frame(env, static_cast<jint>(sizeof...(A) + 8));
  const std::string signature = Signature(result, args...);
  jmethodID id = FindMethod(env, target, name, signature);
  // The extra element keeps the array legal when there are no arguments, as C++ has no zero-length
  // arrays.
  jvalue values[sizeof...(A) + 1] = {ToJava(env, args)...};
  return Invoke<R>(env, target, id, values, "Java call " + name + signature + " failed");
}

}  // namespace engine::jni::detail

namespace engine::jni {

template <class R, class... A>
R JavaObject::Call(const std::string& method, const A&... args) const {
  if (!ref_) throw JavaException("Java call " + method + " on null");
  JNIEnv* env = JniEnv::Get();
  LocalFrame frame(env);
  jclass cls = env->GetObjectClass(Get());
  return detail::CallMethod<R>({Get(), cls, detail::CallKind::Instance}, method, detail::ResultDescriptor<R>(),
                               args...);
}

template <class... A>
JavaObject JavaObject::CallObject(const std::string& method, const std::string& resultClass, const A&... args) const {
  if (!ref_) throw JavaException("Java call " + method + " on null");
  JNIEnv* env = JniEnv::Get();
  LocalFrame frame(env);
  jclass cls = env->GetObjectClass(Get());
  return detail::CallMethod<JavaObject>({Get(), cls, detail::CallKind::Instance}, method,
                                        detail::ObjectDescriptor(resultClass), args...);
}

}  // namespace engine::jni
