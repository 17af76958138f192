#pragma once
#include <stdexcept>
#include <string>

namespace engine::jni {

// A failure of a call through the Java bridge: a Java exception thrown by the callee, or a class,
// field or method that the Java side does not have. The pending Java exception has been cleared,
// so the thread can go on calling Java.
class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine::jni
