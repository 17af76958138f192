#include "jvm_environment.h"

#include <jni.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/jni/jni_env.h"

namespace jni_testing {
namespace {

std::mutex g_outputMutex;
std::string g_output;
std::string g_skipReason = "the JVM was not started";

jint JNICALL CaptureOutput(FILE*, const char* format, va_list args) {
  char buffer[2048];
  const int n = vsnprintf(buffer, sizeof buffer, format, args);
  std::lock_guard<std::mutex> lock(g_outputMutex);
  g_output += buffer;
  return n;
}

}  // namespace

void JvmEnvironment::SetUp() {
  std::string classPath = std::string("-Djava.class.path=") + BOLTFALL_JNI_CLASS_PATH;
  JavaVMOption options[] = {
      {const_cast<char*>(classPath.c_str()), nullptr},
      {const_cast<char*>("-Xcheck:jni"), nullptr},
      {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureOutput)},
  };
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = sizeof options / sizeof options[0];
  args.options = options;
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  const jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
  if (rc != JNI_OK) {
    g_skipReason = "no JVM could be started (JNI_CreateJavaVM answered " + std::to_string(rc) + ")";
    // A developer without a JDK may skip these tests; CI must not pass without having run them.
    if (RequiresJvm(std::getenv("CI"))) ADD_FAILURE() << g_skipReason << ", and CI needs the Java bridge tested";
    return;
  }
  engine::jni::JniEnv::UseVm(vm);
  g_skipReason.clear();
}

bool JvmEnvironment::RequiresJvm(const char* ci) {
  if (!ci) return false;
  std::string value(ci);
  for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return value == "true" || value == "1" || value == "yes" || value == "on";
}

bool JvmEnvironment::Available() { return engine::jni::JniEnv::HasVm(); }
std::string JvmEnvironment::SkipReason() { return g_skipReason; }

std::string JvmEnvironment::TakeOutput() {
  std::lock_guard<std::mutex> lock(g_outputMutex);
  std::string out;
  out.swap(g_output);
  return out;
}

void JvmTest::SetUp() {
  if (!JvmEnvironment::Available()) GTEST_SKIP() << "Java bridge tests skipped: " << JvmEnvironment::SkipReason();
  JvmEnvironment::TakeOutput();
}

void JvmTest::TearDown() {
  if (!JvmEnvironment::Available()) return;
  const std::string output = JvmEnvironment::TakeOutput();
  EXPECT_TRUE(output.empty()) << "the JVM printed, under -Xcheck:jni:\n" << output;
}

}  // namespace jni_testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new jni_testing::JvmEnvironment);
  return RUN_ALL_TESTS();
}
