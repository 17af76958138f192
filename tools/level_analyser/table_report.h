#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/level_analyser/level_figures.h"

// The analysis table as a reader sees it in the level documentation: a summary per band of ten
// levels and one line per level, in Markdown. The analyser writes it between two marker lines of
// the document, so the document always shows the committed table and the suite can tell when it
// no longer does.
class TableReport {
 public:
  static std::string Bands(const std::vector<LevelFigures>& rows);
  static std::string PerLevel(const std::vector<LevelFigures>& rows);
  // Both tables, as they stand between the markers.
  static std::string Section(const std::vector<LevelFigures>& rows);
  // The document with the text between the markers replaced by `section`; none when the document
  // lacks the markers.
  static std::optional<std::string> Replace(const std::string& document, const std::string& section);
  // The text between the markers, or none.
  static std::optional<std::string> Current(const std::string& document);

  static const char* const kBegin;
  static const char* const kEnd;
};
