#include "app/level_file.h"

#include <optional>

#include "app/text_file.h"
#include "engine/resources/resources.h"
#include "game/level_builder.h"
#include "game/level_template.h"

bool LevelFile::Install(const std::string& path, int level, std::string& error) {
  const std::optional<std::string> text = TextFile::Read(path, error);
  if (!text) return false;
  const std::optional<LevelTemplate> parsed = LevelTemplate::Parse(*text, path, error);
  if (!parsed) return false;
  // The game loads level N by the resource path "Levels/N"; a template registered in code is
  // found before any file of that name.
  engine::Resources::RegisterTemplate("Levels/" + std::to_string(level), [level = *parsed](engine::Node* parent) {
    return LevelBuilder::Build(level, parent);
  });
  return true;
}
