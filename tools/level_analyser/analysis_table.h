#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/level_analyser/level_figures.h"

// The campaign's analysis as a CSV table, one row per level, each with the hash of the level
// file it was measured on, so a level changed since can be told from the table.
class AnalysisTable {
 public:
  static std::string ToCsv(const std::vector<LevelFigures>& rows);
  // Throws std::runtime_error naming the line of a row it cannot read.
  static std::vector<LevelFigures> FromCsv(const std::string& text);
  // 64-bit FNV-1a of the bytes, as 16 hex digits.
  static std::string Hash(const std::string& bytes);

  static const char* const kHeader;
};
