// Generates levels and their winning scripts for the game's content folder:
//
//   boltfall_level_gen OUTDIR FIRST [LAST]
//
// writes OUTDIR/Levels/N.json and OUTDIR/Scripts/N.play for N = FIRST..LAST, each proven won in
// the real game. Fails, naming the level, when no candidate of a level is won.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tools/level_gen/level_generator.h"

namespace {

bool ParseLevel(const char* text, int& level) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 1 || value > 119) return false;
  level = static_cast<int>(value);
  return true;
}

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  // Through a temporary name, so an interrupted build never leaves half a level behind.
  const std::filesystem::path partial = file.string() + ".partial";
  std::ofstream(partial) << text;
  std::filesystem::rename(partial, file);
}

}  // namespace

int main(int argc, char** argv) {
  int first = 0, last = 0;
  if (argc < 3 || argc > 4 || !ParseLevel(argv[2], first) || !ParseLevel(argc == 4 ? argv[3] : argv[2], last) ||
      last < first) {
    std::fprintf(stderr, "usage: boltfall_level_gen OUTDIR FIRST [LAST]   (levels 1 to 119)\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("boltfall-level-gen-work-" + std::to_string(getpid()));
  int result = 0;
  for (int n = first; n <= last && result == 0; ++n) {
    std::string why;
    const std::optional<LevelGenerator::Level> level = LevelGenerator::Generate(n, work, why);
    if (!level) {
      std::fprintf(stderr, "Level %d: no winnable design in %d seeds (last: %s)\n", n, LevelGenerator::kAttempts,
                   why.c_str());
      result = 1;
      break;
    }
    Write(out / "Levels" / (std::to_string(n) + ".json"), level->json);
    Write(out / "Scripts" / (std::to_string(n) + ".play"), level->script);
    std::printf("level %d: seed %u, ease %d, %d planks, won with %.1f s left\n", n, level->seed, level->ease,
                level->planks, level->timeLeft);
  }
  std::error_code ignored;
  std::filesystem::remove_all(work, ignored);
  return result;
}
