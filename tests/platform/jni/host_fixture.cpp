#include "host_fixture.h"

#include "platform/java/android_vibrator.h"
#include "platform/internal_sdk.h"
#include "platform/java/java_ad_host.h"
#include "platform/peloria_helper.h"

namespace jni_testing {

void HostFixture::SetUp() {
  JvmTest::SetUp();
  if (IsSkipped()) return;
  game = std::make_unique<testing_support::TestGame>();
  activity = engine::jni::JavaClass::Find("boltfall.host.GameActivity").New();
  network = engine::jni::JavaClass::Find("boltfall.test.ScriptedAdNetwork").New();
  activity.Call<void>("setAdNetwork", engine::jni::As(network, "boltfall.host.AdNetwork"));
  Publish(activity);
  sdk = SDKUtil::Instance();
}

void HostFixture::TearDown() {
  if (game) {
    AwaitAnswers();
    Publish({});
    Supports::InternalSDK::ResetActivity();
    AndroidVibrator::Reset();
    game.reset();
  }
  JvmTest::TearDown();
}

void HostFixture::InstallJavaAdapter() {
  sdk->UseAdHelper(std::make_unique<PeloriaHelper>(std::make_unique<JavaAdHost>()));
}

void HostFixture::Publish(const engine::jni::JavaObject& published) {
  engine::jni::JavaClass::Find(JavaAdHost::kPlayerClass)
      .SetStaticObject(JavaAdHost::kActivityField, JavaAdHost::kActivityClass, published);
}

// Requests reach the network on the activity's UI thread, answers come from the network's threads.
void HostFixture::AwaitAnswers() {
  activity.Call<void>("awaitUiThread");
  network.Call<void>("awaitAnswers");
}

std::string HostFixture::Requests() {
  AwaitAnswers();
  return network.Call<std::string>("requests");
}

}  // namespace jni_testing
