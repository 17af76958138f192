#pragma once
#include <filesystem>
#include <string>

#include "game/level_template.h"

namespace testing_support {

// The level fixtures of tests/fixtures/levels, as files and as parsed templates.
std::filesystem::path LevelFixture(const std::string& name);
LevelTemplate LevelFixtureTemplate(const std::string& name);

// A fixture as level 50 of a content folder of its own, for the tools' games to load.
class FixtureContent {
 public:
  // `tag` keeps the folders of different test files apart.
  FixtureContent(const std::string& tag, const std::string& name);
  ~FixtureContent();
  FixtureContent(const FixtureContent&) = delete;
  FixtureContent& operator=(const FixtureContent&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  const LevelTemplate& Level() const { return level_; }

 private:
  std::filesystem::path dir_;
  LevelTemplate level_;
};

}  // namespace testing_support
