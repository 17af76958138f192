#include "engine/jni/java_object.h"

namespace engine::jni {

// Takes over the local reference, so the caller must not use it afterwards. Null gives an empty
// object, not an error.
JavaObject JavaObject::Adopt(JNIEnv* env, jobject local) {
  JavaObject object;
  if (!local) return object;
  jobject global = env->NewGlobalRef(local);
  // Deleted before the check below, so it is released even when no global reference could be made.
  env->DeleteLocalRef(local);
  if (!global) throw JavaException("Out of Java global references");
  object.ref_ = std::shared_ptr<_jobject>(global, [](jobject ref) {
    // Released from whichever thread drops the last copy; that thread is attached if need be.
    if (JniEnv::HasVm()) JniEnv::Get()->DeleteGlobalRef(ref);
  });
  return object;
}

// Null is an instance of nothing, as in Java, but an unknown class name throws instead of giving
// false.
bool JavaObject::IsInstanceOf(const std::string& className) const {
  if (!ref_) return false;
  JNIEnv* env = JniEnv::Get();
  LocalFrame frame(env);
  jclass cls = env->FindClass(JniEnv::SlashedName(className).c_str());
  JniEnv::ThrowIfPending(env, "No Java class " + className);
  return env->IsInstanceOf(Get(), cls) == JNI_TRUE;
}

// The result borrows the raw reference without sharing ownership, so the JavaObject must outlive
// it.
JavaTyped As(const JavaObject& object, const std::string& className) {
  return {object.Get(), detail::ObjectDescriptor(className)};
}

namespace detail {

// "java.lang.Class" becomes "Ljava/lang/Class;". An array name such as "[Ljava.lang.String;"
// already has descriptor form and just needs its slashes.
std::string ObjectDescriptor(const std::string& className) {
  if (!className.empty() && className[0] == '[') return JniEnv::SlashedName(className);
  return "L" + JniEnv::SlashedName(className) + ";";
}

jmethodID FindMethod(JNIEnv* env, const CallTarget& target, const std::string& name, const std::string& signature) {
  jmethodID id = target.kind == CallKind::Static ? env->GetStaticMethodID(target.cls, name.c_str(), signature.c_str())
                                                 : env->GetMethodID(target.cls, name.c_str(), signature.c_str());
  JniEnv::ThrowIfPending(env, "No Java method " + name + signature);
  return id;
}

// jvalue is a union, so the member set in these overloads must agree with the letter Descriptor
// gives for the same type: z with "Z", i with "I", j with "J", and l for references.
jvalue ToJava(JNIEnv*, bool value) {
  jvalue v;
  v.z = value ? JNI_TRUE : JNI_FALSE;
  return v;
}
jvalue ToJava(JNIEnv*, int32_t value) {
  jvalue v;
  v.i = value;
  return v;
}
jvalue ToJava(JNIEnv*, int64_t value) {
  jvalue v;
  v.j = value;
  return v;
}
jvalue ToJava(JNIEnv* env, const std::string& value) {
  jvalue v;
  v.l = JavaString::ToJava(env, value);
  return v;
}
jvalue ToJava(JNIEnv* env, const char* value) { return ToJava(env, std::string(value)); }

jvalue ToJava(JNIEnv* env, const std::vector<int32_t>& value) {
  jintArray array = env->NewIntArray(static_cast<jsize>(value.size()));
  // Checked before the copy, because a failed allocation returns null, which the region call
  // cannot take.
  JniEnv::ThrowIfPending(env, "Could not make a Java int array");
  env->SetIntArrayRegion(array, 0, static_cast<jsize>(value.size()), reinterpret_cast<const jint*>(value.data()));
  jvalue v;
  v.l = array;
  return v;
}
jvalue ToJava(JNIEnv* env, const std::vector<int64_t>& value) {
  jlongArray array = env->NewLongArray(static_cast<jsize>(value.size()));
  JniEnv::ThrowIfPending(env, "Could not make a Java long array");
  // jlong and int64_t can be different types of the same width, such as long long and long, hence
  // the cast below and this check.
  static_assert(sizeof(jlong) == sizeof(int64_t));
  env->SetLongArrayRegion(array, 0, static_cast<jsize>(value.size()), reinterpret_cast<const jlong*>(value.data()));
  jvalue v;
  v.l = array;
  return v;
}
// Passes the existing reference on without making a new one, so the argument must stay alive
// during the call.
jvalue ToJava(JNIEnv*, const JavaObject& value) {
  jvalue v;
  v.l = value.Get();
  return v;
}
jvalue ToJava(JNIEnv*, const JavaTyped& value) {
  jvalue v;
  v.l = value.object;
  return v;
}

}  // namespace detail
}  // namespace engine::jni
