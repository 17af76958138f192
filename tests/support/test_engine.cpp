#include "support/test_engine.h"

#include <cstdlib>
#include <random>

#include "engine/core/wall_clock.h"

namespace testing_support {

namespace {
constexpr const char* kDataDirVariable = "BOLTFALL_DATA_DIR";

std::filesystem::path MakeTempDir() {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / ("boltfall-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

TestEngine::TestEngine() : dataDir_(MakeTempDir()), engine_(std::make_unique<engine::Engine>()) {
  if (const char* outer = std::getenv(kDataDirVariable)) outerDataDir_ = outer;
  // The store opens on first use, in this test's own directory.
  setenv(kDataDirVariable, dataDir_.c_str(), 1);
  engine::WallClock::StartAt(kStartDate);
  engine::Log::SetStderrEnabled(false);
  sinkId_ = engine::Log::AddSink([this](engine::LogLevel level, const std::string& line) {
    logLines_.push_back(engine::Log::Format(level, line));
  });
}

TestEngine::~TestEngine() {
  engine_.reset();
  engine::Log::RemoveSink(sinkId_);
  engine::Log::SetStderrEnabled(true);
  if (outerDataDir_) {
    setenv(kDataDirVariable, outerDataDir_->c_str(), 1);
  } else {
    unsetenv(kDataDirVariable);
  }
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void TestEngine::Relaunch() {
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>();
  setenv(kDataDirVariable, dataDir_.c_str(), 1);
  engine::WallClock::StartAt(kStartDate);
}

void TestEngine::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine_->RunFrame(dt);
}

void TestEngine::Advance(float seconds, float dt) {
  const double end = engine_->GetClocks().unscaledTime + seconds - 1e-6;
  while (engine_->GetClocks().unscaledTime < end) engine_->RunFrame(dt);
}

bool TestEngine::Logged(const std::string& fragment) const { return CountLogged(fragment) > 0; }

int TestEngine::CountLogged(const std::string& fragment) const {
  // Counts matching lines, not repeats within a line.
  int n = 0;
  for (auto& l : logLines_)
    if (l.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace testing_support
