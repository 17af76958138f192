#include "tests/tools/fixture_content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "tools/level_analyser/level_analyser.h"

namespace testing_support {

std::filesystem::path LevelFixture(const std::string& name) {
  return std::filesystem::path(BOLTFALL_TESTS_DIR) / "fixtures" / "levels" / (name + ".json");
}

LevelTemplate LevelFixtureTemplate(const std::string& name) {
  std::string error;
  const std::optional<LevelTemplate> t = LevelTemplate::Parse(LevelAnalyser::ReadFile(LevelFixture(name)), name, error);
  EXPECT_TRUE(t) << error;
  return t.value_or(LevelTemplate{});
}

FixtureContent::FixtureContent(const std::string& tag, const std::string& name)
    : dir_(std::filesystem::temp_directory_path() / ("boltfall-" + tag + "-" + name + "-" + std::to_string(getpid()))),
      level_(LevelFixtureTemplate(name)) {
  std::filesystem::create_directories(dir_ / "Levels");
  std::ofstream(dir_ / "Levels" / "50.json", std::ios::binary) << LevelAnalyser::ReadFile(LevelFixture(name));
}

FixtureContent::~FixtureContent() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

}  // namespace testing_support
