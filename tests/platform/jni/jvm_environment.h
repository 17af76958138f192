#pragma once
#include <gtest/gtest.h>

#include <string>

namespace jni_testing {

// The one JVM of the test process, made before the first test with checked JNI (-Xcheck:jni) and
// the bridge's and the doubles' jars on its class path. Everything the JVM prints is captured.
// Without a JVM the tests that need one are skipped, unless the environment variable CI holds a
// true value: there a JVM that cannot start fails the run.
class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override;
  static bool Available();
  // Whether a value of CI ("true", "1", "yes", "on", in any case) asks for a JVM; null: unset.
  static bool RequiresJvm(const char* ci);
  static std::string SkipReason();
  // What the JVM printed since the last call, and forgets it.
  static std::string TakeOutput();
};

// Base of every test here: skips without a JVM, and fails a test during which the JVM printed
// anything, which under -Xcheck:jni means a warning about the bridge's use of JNI.
class JvmTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace jni_testing
