#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

// The game keeps stderr for warnings and errors; the file and the sinks still get every line.
TEST(LogStderrTest, LinesBelowTheLevelSkipStderrButReachTheSinks) {
  std::vector<std::string> seen;
  const int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& line) { seen.push_back(line); });
  engine::Log::SetStderrEnabled(true);
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  testing::internal::CaptureStderr();
  engine::Log::Info("an ad was shown");
  engine::Log::Warning("the sound card is busy");
  const std::string printed = testing::internal::GetCapturedStderr();
  engine::Log::SetStderrLevel(engine::LogLevel::Info);
  engine::Log::RemoveSink(sink);

  EXPECT_EQ(printed, "[warning] the sound card is busy\n");
  EXPECT_EQ(seen, (std::vector<std::string>{"an ad was shown", "the sound card is busy"}));
}

}  // namespace
