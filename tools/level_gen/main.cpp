// The level designer's tool. Levels are committed content; this proposes candidates for a slot
// into a scratch folder and, on request, writes the chosen one into the content folder:
//
//   boltfall_level_gen propose N[-M] --out DIR [--seeds FIRST-LAST] [--deep]
//       for each level N..M, writes every proven candidate to DIR/N/seed-S/ (Levels/N.json and
//       Scripts/N.play), their figures to DIR/N/figures.tsv, and the best fit for the slot's
//       place on the campaign's curve to DIR/N/chosen/. Attempts FIRST..LAST (default 0-11);
//       a level none of whose attempts is proven steps on to the next, easier ones. --deep
//       designs boards with about twice the bolts, for wins that take planning and time.
//   boltfall_level_gen reprove N[-M] --out DIR [--content CONTENT]
//       solves each level N..M as it stands in CONTENT (default: the source tree's content/) and
//       writes the board with its new proof to DIR/N/reproved/, ready for commit; a level whose
//       board the solver cannot prove at every pace is named and left out.
//   boltfall_level_gen commit N DIR [--content CONTENT]
//       proves DIR/Levels/N.json with DIR/Scripts/N.play again and copies both into CONTENT
//       (default: the source tree's content/).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "tools/level_gen/level_generator.h"
#include "game/game_manager.h"

namespace {

namespace fs = std::filesystem;

bool ParseRange(const std::string& text, int low, int high, int& first, int& last) {
  char* end = nullptr;
  first = static_cast<int>(std::strtol(text.c_str(), &end, 10));
  last = first;
  if (*end == '-') last = static_cast<int>(std::strtol(end + 1, &end, 10));
  return *end == '\0' && first >= low && last <= high && first <= last;
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // Through a temporary name, so an interrupted run never leaves half a level behind.
  const fs::path partial = file.string() + ".partial";
  std::ofstream(partial) << text;
  fs::rename(partial, file);
}

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteCandidate(const fs::path& dir, const LevelGenerator::Level& level) {
  Write(dir / "Levels" / (std::to_string(level.number) + ".json"), level.json);
  Write(dir / "Scripts" / (std::to_string(level.number) + ".play"), level.script);
}

std::string FiguresLine(const LevelGenerator::Level& l) {
  const LevelGenerator::Figures& f = l.figures;
  char line[256];
  std::snprintf(line, sizeof line, "%d\t%u\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%.3f\t%.3f\t%.3f\t%d\t%.1f\t%.4f", l.number,
                l.seed, l.ease, f.planks, f.bolts, f.freePlaces, f.openingMoves, f.sharedBolts, f.locks,
                f.symmetric ? 1 : 0, f.randomWins, f.carefulWins, f.carefulDeadEnds, f.carefulMedianMoves, l.timeLeft,
                LevelGenerator::Misfit(l.number, f));
  return line;
}

constexpr const char* kFiguresHeader =
    "level\tseed\tease\tplanks\tbolts\tfree\topening\tshared\tlocks\tsymmetric\trandom\tcareful\tdeadends\t"
    "carefulmoves\ttimeleft\tmisfit\n";

int Propose(int first, int last, const fs::path& out, int seedFirst, int seedLast, bool deep) {
  const fs::path work = fs::temp_directory_path() / ("boltfall-level-gen-work-" + std::to_string(getpid()));
  int result = 0;
  for (int n = first; n <= last; ++n) {
    std::string why;
    std::vector<LevelGenerator::Level> proven;
    for (int from = seedFirst; proven.empty() && from < LevelGenerator::kAttempts;
         from += LevelGenerator::kAttemptsPerEase)
      proven = LevelGenerator::Propose(
          n, from, from == seedFirst ? seedLast - seedFirst + 1 : LevelGenerator::kAttemptsPerEase, work, why, deep);
    if (proven.empty()) {
      std::fprintf(stderr, "level %d: no candidate proven (last: %s)\n", n, why.c_str());
      result = 1;
      continue;
    }
    const fs::path dir = out / std::to_string(n);
    std::string table = kFiguresHeader;
    const LevelGenerator::Level* best = &proven.front();
    for (const LevelGenerator::Level& level : proven) {
      WriteCandidate(dir / ("seed-" + std::to_string(level.seed)), level);
      table += FiguresLine(level) + "\n";
      if (LevelGenerator::Misfit(n, level.figures) < LevelGenerator::Misfit(n, best->figures)) best = &level;
    }
    Write(dir / "figures.tsv", table);
    WriteCandidate(dir / "chosen", *best);
    std::printf("%s\n", FiguresLine(*best).c_str());
    std::fflush(stdout);
  }
  std::error_code ignored;
  fs::remove_all(work, ignored);
  return result;
}

int Commit(int number, const fs::path& dir, const fs::path& content) {
  const std::string name = std::to_string(number);
  const std::string json = Read(dir / "Levels" / (name + ".json"));
  const std::string script = Read(dir / "Scripts" / (name + ".play"));
  if (json.empty() || script.empty()) {
    std::fprintf(stderr, "%s holds no Levels/%s.json and Scripts/%s.play\n", dir.c_str(), name.c_str(), name.c_str());
    return 1;
  }
  std::string why;
  if (!LevelGenerator::Prove(dir, number, script, why)) {
    std::fprintf(stderr, "level %d is not proven: %s\n", number, why.c_str());
    return 1;
  }
  Write(content / "Levels" / (name + ".json"), json);
  Write(content / "Scripts" / (name + ".play"), script);
  std::printf("level %d written into %s\n", number, content.c_str());
  return 0;
}

int Reprove(int first, int last, const fs::path& out, const fs::path& content) {
  const fs::path work = fs::temp_directory_path() / ("boltfall-level-gen-work-" + std::to_string(getpid()));
  int result = 0;
  for (int n = first; n <= last; ++n) {
    const std::string json = Read(content / "Levels" / (std::to_string(n) + ".json"));
    std::string why;
    const std::optional<LevelGenerator::Level> level =
        json.empty() ? std::nullopt : LevelGenerator::ProveAgain(n, json, work, why);
    if (!level) {
      std::fprintf(stderr, "level %d: not proven (%s)\n", n, json.empty() ? "no level file" : why.c_str());
      result = 1;
      continue;
    }
    WriteCandidate(out / std::to_string(n) / "reproved", *level);
    std::printf("level %d: proven, %.1f s left at the slowest pace\n", n, level->timeLeft);
    std::fflush(stdout);
  }
  std::error_code ignored;
  fs::remove_all(work, ignored);
  return result;
}

int Usage() {
  std::fprintf(stderr,
               "usage: boltfall_level_gen propose N[-M] --out DIR [--seeds FIRST-LAST] [--deep]\n"
               "       boltfall_level_gen reprove N[-M] --out DIR [--content CONTENT]\n"
               "       boltfall_level_gen commit N DIR [--content CONTENT]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  const std::string command = argv[1];
  int first = 0, last = 0;
  if (!ParseRange(argv[2], 1, GameManager::LevelCount, first, last)) return Usage();
  if (command == "propose") {
    fs::path out;
    int seedFirst = 0, seedLast = LevelGenerator::kAttemptsPerEase - 1;
    bool deep = false;
    for (int i = 3; i < argc; i += 2) {
      if (std::strcmp(argv[i], "--deep") == 0) {
        deep = true;
        --i;
      } else if (i + 1 >= argc) {
        return Usage();
      } else if (std::strcmp(argv[i], "--out") == 0) {
        out = argv[i + 1];
      } else if (std::strcmp(argv[i], "--seeds") != 0 ||
                 !ParseRange(argv[i + 1], 0, LevelGenerator::kAttempts - 1, seedFirst, seedLast)) {
        return Usage();
      }
    }
    return out.empty() ? Usage() : Propose(first, last, out, seedFirst, seedLast, deep);
  }
  if (command == "reprove") {
    fs::path out, content = BOLTFALL_CONTENT_DIR;
    for (int i = 3; i + 1 < argc; i += 2) {
      if (std::strcmp(argv[i], "--out") == 0)
        out = argv[i + 1];
      else if (std::strcmp(argv[i], "--content") == 0)
        content = argv[i + 1];
      else
        return Usage();
    }
    return out.empty() ? Usage() : Reprove(first, last, out, content);
  }
  if (command == "commit" && first == last) {
    fs::path content = BOLTFALL_CONTENT_DIR;
    if (argc == 6 && std::strcmp(argv[4], "--content") == 0)
      content = argv[5];
    else if (argc != 4)
      return Usage();
    return Commit(first, argv[3], content);
  }
  return Usage();
}
