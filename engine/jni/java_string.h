#pragma once
#include <jni.h>

#include <string>

namespace engine::jni {

class JavaObject;

// Java strings from and to UTF-8. JNI's own UTF functions speak "modified UTF-8", which differs
// for characters outside the basic plane and for NUL, so the conversion goes through UTF-16.
class JavaString {
 public:
  // A new local reference; the caller's LocalFrame releases it.
  static jstring ToJava(JNIEnv* env, const std::string& utf8);
  // An empty text for a null reference.
  static std::string FromJava(JNIEnv* env, jstring text);
  // A string kept as an object, for a parameter declared as java.lang.Object.
  static JavaObject Object(const std::string& utf8);

  static std::u16string ToUtf16(const std::string& utf8);
  static std::string ToUtf8(const std::u16string& utf16);
};

}  // namespace engine::jni
