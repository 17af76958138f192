#include "engine/jni/java_class.h"

#include <mutex>

namespace engine::jni {
namespace {

std::mutex g_loaderMutex;
JavaObject g_loader;

// Returns a copy so that the mutex is not held during the Java call to loadClass.
JavaObject LoaderInUse() {
  std::lock_guard<std::mutex> lock(g_loaderMutex);
  return g_loader;
}

}  // namespace

void JavaClass::UseClassLoader(const JavaObject& loader) {
  std::lock_guard<std::mutex> lock(g_loaderMutex);
  g_loader = loader;
}

JavaClass JavaClass::Find(const std::string& name) {
  JNIEnv* env = JniEnv::Get();
  JavaClass found;
  found.name_ = name;
  jclass cls = env->FindClass(JniEnv::SlashedName(name).c_str());
  const JavaObject loader = LoaderInUse();
  if (!cls && loader) {
    // The failed FindClass left an exception pending, and JNI forbids calling Java methods until
    // it is cleared.
    env->ExceptionClear();
    // FindClass takes slashes but loadClass takes dots, so either spelling of the name ends up
    // here as "java.util.HashMap".
    std::string dotted = JniEnv::SlashedName(name);
    for (char& c : dotted)
      if (c == '/') c = '.';
    found.class_ = loader.CallObject("loadClass", "java.lang.Class", dotted);
    return found;
  }
  JniEnv::ThrowIfPending(env, "No Java class " + name);
  found.class_ = JavaObject::Adopt(env, cls);
  return found;
}

jfieldID JavaClass::StaticField(JNIEnv* env, const std::string& field, const std::string& fieldClass) const {
  const std::string descriptor = detail::ObjectDescriptor(fieldClass);
  jfieldID id = env->GetStaticFieldID(Get(), field.c_str(), descriptor.c_str());
  JniEnv::ThrowIfPending(env, "No static field " + field + " " + descriptor + " in " + name_);
  return id;
}

void JavaClass::SetStaticObject(const std::string& field, const std::string& fieldClass,
                                const JavaObject& value) const {
  JNIEnv* env = JniEnv::Get();
  env->SetStaticObjectField(Get(), StaticField(env, field, fieldClass), value.Get());
  JniEnv::ThrowIfPending(env, "Could not set " + name_ + "." + field);
}

JavaObject JavaClass::GetStaticObject(const std::string& field, const std::string& fieldClass) const {
  JNIEnv* env = JniEnv::Get();
  LocalFrame frame(env);
  jfieldID id = StaticField(env, field, fieldClass);
  jobject value = env->GetStaticObjectField(Get(), id);
  JniEnv::ThrowIfPending(env, "Could not read " + name_ + "." + field);
  return JavaObject::Adopt(env, value);
}

}  // namespace engine::jni
