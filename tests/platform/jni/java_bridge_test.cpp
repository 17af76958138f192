#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/jni/java_class.h"
#include "engine/jni/java_exception.h"
#include "engine/jni/java_object.h"
#include "engine/jni/java_proxy.h"
#include "engine/jni/java_string.h"
#include "jvm_environment.h"

namespace {

using engine::jni::As;
using engine::jni::JavaArguments;
using engine::jni::JavaClass;
using engine::jni::JavaException;
using engine::jni::JavaObject;
using engine::jni::JavaProxy;
using engine::jni::JavaString;
using jni_testing::JvmTest;

class JavaBridgeTest : public JvmTest {};

TEST_F(JavaBridgeTest, ConstructsObjectsAndCallsTheirMethodsByArgumentType) {
  JavaObject list = JavaClass::Find("java.util.ArrayList").New(int32_t{4});
  EXPECT_TRUE(list.Call<bool>("add", JavaString::Object("plank")));
  EXPECT_TRUE(list.Call<bool>("add", JavaString::Object("bolt")));
  EXPECT_EQ(list.Call<int32_t>("size"), 2);
  EXPECT_EQ(list.CallObject("get", "java.lang.Object", int32_t{1}).Call<std::string>("toString"), "bolt");
  EXPECT_TRUE(list.IsInstanceOf("java.util.List"));
  EXPECT_FALSE(list.IsInstanceOf("java.util.Map"));
}

TEST_F(JavaBridgeTest, CallsStaticMethodsWithPrimitivesArraysAndStrings) {
  const JavaClass arrays = JavaClass::Find("java/util/Arrays");
  EXPECT_EQ(arrays.CallStatic<std::string>("toString", std::vector<int64_t>{25, -40, int64_t{1} << 40}),
            "[25, -40, 1099511627776]");
  EXPECT_EQ(arrays.CallStatic<std::string>("toString", std::vector<int32_t>{}), "[]");
  const JavaClass longs = JavaClass::Find("java.lang.Long");
  EXPECT_EQ(longs.CallStatic<int64_t>("parseLong", std::string("-9000000000")), -9000000000LL);
  EXPECT_TRUE(JavaClass::Find("java.lang.Boolean").CallStatic<bool>("parseBoolean", "TRUE"));
}

TEST_F(JavaBridgeTest, StringsKeepEveryCharacterBothWays) {
  struct Case {
    std::string text;
    int32_t utf16Length;
  };
  const Case cases[] = {{"", 0},       {"AdRevive", 8},           {"Grüße", 5},
                        {"ボルト", 3}, {"a\xF0\x9F\x94\xA9z", 4}, {std::string("nul\0in", 6), 6}};
  for (const Case& c : cases) {
    JavaObject text = JavaString::Object(c.text);
    EXPECT_EQ(text.Call<int32_t>("length"), c.utf16Length) << c.text;
    EXPECT_EQ(text.Call<std::string>("toString"), c.text) << c.text;
  }
  // Malformed input becomes the replacement character instead of an invalid Java string.
  EXPECT_EQ(JavaString::Object("x\xC3").Call<std::string>("toString"), "x\xEF\xBF\xBD");
}

TEST_F(JavaBridgeTest, StaticFieldsAreReadAndWritten) {
  const JavaClass system = JavaClass::Find("java.lang.System");
  EXPECT_TRUE(system.GetStaticObject("out", "java.io.PrintStream"));
  const JavaClass player = JavaClass::Find("boltfall.engine.GamePlayer");
  JavaObject activity = JavaClass::Find("android.app.Activity").New();
  player.SetStaticObject("currentActivity", "android.app.Activity", activity);
  JavaObject read = player.GetStaticObject("currentActivity", "android.app.Activity");
  EXPECT_TRUE(read.Call<bool>("equals", activity));
  player.SetStaticObject("currentActivity", "android.app.Activity", JavaObject());
  EXPECT_FALSE(player.GetStaticObject("currentActivity", "android.app.Activity"));
}

TEST_F(JavaBridgeTest, FailuresSurfaceAsErrorsOfTheCallThatFailed) {
  EXPECT_THROW(JavaClass::Find("com.example.NoSuchClass"), JavaException);
  JavaObject list = JavaClass::Find("java.util.ArrayList").New();
  try {
    list.Call<void>("ShowRvAd", std::string("AdRevive"));
    FAIL() << "a missing method must fail its call";
  } catch (const JavaException& e) {
    EXPECT_NE(std::string(e.what()).find("ShowRvAd(Ljava/lang/String;)V"), std::string::npos) << e.what();
  }
  try {
    JavaClass::Find("java.lang.Integer").CallStatic<int32_t>("parseInt", std::string("seven"));
    FAIL() << "an exception thrown in Java must fail its call";
  } catch (const JavaException& e) {
    EXPECT_NE(std::string(e.what()).find("NumberFormatException"), std::string::npos) << e.what();
  }
  EXPECT_THROW(JavaObject().Call<int32_t>("size"), JavaException);
  EXPECT_THROW(JavaClass::Find("java.util.ArrayList").GetStaticObject("nothing", "java.lang.Object"), JavaException);
  // The thread goes on calling Java after each failure.
  EXPECT_EQ(list.Call<int32_t>("size"), 0);
}

// Under -Xcheck:jni a leaked local reference per call overflows the frame and makes the JVM warn.
TEST_F(JavaBridgeTest, ManyCallsInOneNativeFrameLeaveNoLocalReferences) {
  JavaObject map = JavaClass::Find("java.util.HashMap").New();
  for (int i = 0; i < 5000; ++i)
    map.CallObject("put", "java.lang.Object", JavaString::Object("k" + std::to_string(i % 7)), JavaString::Object("v"));
  EXPECT_EQ(map.Call<int32_t>("size"), 7);
}

TEST_F(JavaBridgeTest, NativeThreadsAreAttachedForTheirCalls) {
  JavaObject counter = JavaClass::Find("java.util.concurrent.atomic.AtomicInteger").New();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([counter] {
      for (int i = 0; i < 100; ++i) counter.Call<int32_t>("incrementAndGet");
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter.Call<int32_t>("get"), 400);
}

// Counts run() calls and the threads they came from.
class RunCounter : public engine::jni::JavaInvocationTarget {
 public:
  std::atomic<int> runs{0};
  std::atomic<bool> offMainThread{false};
  std::thread::id mainThread = std::this_thread::get_id();
  bool handles = true;

  bool Invoke(const std::string& method, const JavaArguments& args) override {
    if (!handles || method != "run" || args.Count() != 0) return false;
    ++runs;
    if (std::this_thread::get_id() != mainThread) offMainThread = true;
    return true;
  }
};

void RunOnJavaThread(const JavaProxy& proxy) {
  JavaObject thread = JavaClass::Find("java.lang.Thread").New(proxy.AsInterface());
  thread.Call<void>("start");
  thread.Call<void>("join");
}

TEST_F(JavaBridgeTest, ProxyMethodsCalledOnJavaThreadsReachTheNativeTarget) {
  auto counter = std::make_shared<RunCounter>();
  JavaProxy proxy("java.lang.Runnable", counter);
  RunOnJavaThread(proxy);
  proxy.Object().Call<void>("run");
  EXPECT_EQ(counter->runs, 2);
  EXPECT_TRUE(counter->offMainThread);
  // The methods of Object are answered on the Java side.
  EXPECT_TRUE(proxy.Object().Call<bool>("equals", proxy.Object()));
  EXPECT_EQ(proxy.Object().Call<int32_t>("hashCode"),
            JavaClass::Find("java.lang.System").CallStatic<int32_t>("identityHashCode", proxy.Object()));
}

TEST_F(JavaBridgeTest, AProxyMethodWithoutAHandlerThrowsInJava) {
  auto counter = std::make_shared<RunCounter>();
  counter->handles = false;
  JavaProxy proxy("java.lang.Runnable", counter);
  try {
    proxy.Object().Call<void>("run");
    FAIL() << "an unhandled proxy call must fail";
  } catch (const JavaException& e) {
    EXPECT_NE(std::string(e.what()).find("UnsupportedOperationException"), std::string::npos) << e.what();
  }
}

TEST_F(JavaBridgeTest, AProxyOutlivingItsOwnerNoLongerReachesTheTarget) {
  auto counter = std::make_shared<RunCounter>();
  JavaObject kept;
  {
    JavaProxy proxy("java.lang.Runnable", counter);
    kept = proxy.Object();
  }
  kept.Call<void>("run");
  EXPECT_EQ(counter->runs, 0);
  EXPECT_THROW(JavaProxy("com.example.NoSuchInterface", counter), JavaException);
}

}  // namespace
