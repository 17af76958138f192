#include "app/editor_file.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/text_file.h"
#include "game/editor_board.h"
#include "game/editor_session.h"
#include "game/level_template.h"

bool EditorFile::Open(const std::string& path, EditorSession& session, std::string& error) {
  std::error_code ec;
  session.file = path;
  if (!std::filesystem::exists(path, ec)) {
    session.editor = LevelEditor();
    return true;
  }
  const std::optional<std::string> text = TextFile::Read(path, error);
  if (!text) return false;
  const std::optional<LevelTemplate> level = LevelTemplate::Parse(*text, path, error);
  if (!level) return false;
  std::optional<EditorBoard> board = EditorBoard::FromLevel(*level, error);
  if (!board) {
    error = path + ": " + error;
    return false;
  }
  session.editor = LevelEditor(std::move(*board));
  return true;
}
