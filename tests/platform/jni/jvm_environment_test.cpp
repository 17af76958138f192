#include "jvm_environment.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(JvmEnvironmentTest, OnlyATrueValueOfCiRequiresAJvm) {
  const std::pair<const char*, bool> cases[] = {
      {nullptr, false}, {"", false},    {"false", false}, {"0", false}, {"no", false}, {"off", false},
      {"true", true},   {"TRUE", true}, {"True", true},   {"1", true},  {"yes", true}, {"on", true},
  };
  for (const auto& [ci, required] : cases)
    EXPECT_EQ(jni_testing::JvmEnvironment::RequiresJvm(ci), required) << (ci ? ci : "(unset)");
}

}  // namespace
