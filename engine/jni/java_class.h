#pragma once
#include <jni.h>

#include <string>

#include "engine/jni/java_object.h"

namespace engine::jni {

// A Java class: its static fields and methods, and new instances of it.
class JavaClass {
 public:
  // `name` dotted or slashed ("java.util.HashMap"). Throws JavaException when there is none.
  static JavaClass Find(const std::string& name);

  // A class loader to ask when the VM's default lookup does not know a class. On a phone, a
  // thread attached from native code sees only the system classes, so the application's loader
  // is handed over once from a thread that sees the application's classes.
  static void UseClassLoader(const JavaObject& loader);

  jclass Get() const { return static_cast<jclass>(class_.Get()); }
  const JavaObject& AsObject() const { return class_; }
  const std::string& Name() const { return name_; }

  JavaObject GetStaticObject(const std::string& field, const std::string& fieldClass) const;
  void SetStaticObject(const std::string& field, const std::string& fieldClass, const JavaObject& value) const;

  template <class... A>
  JavaObject New(const A&... args) const {
    return detail::CallMethod<JavaObject>({nullptr, Get(), detail::CallKind::Constructor}, "<init>", "V", args...);
  }
  template <class R, class... A>
  R CallStatic(const std::string& method, const A&... args) const {
    return detail::CallMethod<R>(Target(), method, detail::ResultDescriptor<R>(), args...);
  }
  template <class... A>
  JavaObject CallStaticObject(const std::string& method, const std::string& resultClass, const A&... args) const {
    return detail::CallMethod<JavaObject>(Target(), method, detail::ObjectDescriptor(resultClass), args...);
  }

 private:
  jfieldID StaticField(JNIEnv* env, const std::string& field, const std::string& fieldClass) const;
  detail::CallTarget Target() const { return {nullptr, Get(), detail::CallKind::Static}; }

  JavaObject class_;
  std::string name_;
};

}  // namespace engine::jni
