#pragma once
#include <string>

#include "engine/jni/java_class.h"
#include "engine/jni/java_object.h"
#include "jvm_environment.h"
#include "platform/sdk_util.h"
#include "support/test_game.h"

namespace jni_testing {

// A game whose ad facade talks to the phone's adapter, over the Java bridge, to the real host
// activity class with a scripted ad network behind it; the activity is published as the
// player's current activity. Everything the host sends comes from Java threads.
class HostFixture : public JvmTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Installs the phone's adapter on the facade.
  void InstallJavaAdapter();
  void Publish(const engine::jni::JavaObject& activity);
  // Waits until the network's threads have made every call, then returns what it was asked.
  std::string Requests();
  void AwaitAnswers();

  std::unique_ptr<testing_support::TestGame> game;
  SDKUtil* sdk = nullptr;
  engine::jni::JavaObject activity;
  engine::jni::JavaObject network;
};

}  // namespace jni_testing
