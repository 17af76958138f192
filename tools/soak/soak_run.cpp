#include "tools/soak/soak_run.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "harness/play_script.h"
#include "scenes/game_app.h"
#include "tools/soak/random_play.h"
#include "tools/soak/screens_reached.h"
#include "tools/soak/setting_switch_check.h"

namespace {
std::string SeedName(unsigned seed) { return "seed-" + std::to_string(seed); }
}  // namespace

SoakRun::SoakRun(unsigned seed, int actions, const std::filesystem::path& outDir)
    : seed_(seed), actions_(actions), outDir_(outDir) {}

std::filesystem::path SoakRun::ScriptPath(const std::filesystem::path& outDir, unsigned seed) {
  return outDir / (SeedName(seed) + ".play");
}
std::filesystem::path SoakRun::ResultPath(const std::filesystem::path& outDir, unsigned seed) {
  return outDir / (SeedName(seed) + ".result");
}
std::filesystem::path SoakRun::DataPath(const std::filesystem::path& outDir, unsigned seed) {
  return outDir / (SeedName(seed) + ".data");
}
std::filesystem::path SoakRun::LogPath(const std::filesystem::path& outDir, unsigned seed) {
  return outDir / (SeedName(seed) + ".log");
}

SoakRun::Result SoakRun::Play() {
  // A data folder of its own holding the seed's store: what a replay with a folder prepared by
  // --prepare-store finds again.
  const std::filesystem::path dataDir = DataPath(outDir_, seed_);
  RandomPlay play(seed_);
  PrepareDataDir(dataDir, play.Chosen().store);

  Result result;
  const int sink = engine::Log::AddSink([&result](engine::LogLevel level, const std::string& line) {
    if (level != engine::LogLevel::Error) return;
    if (result.errorsLogged++ == 0) result.firstError = line;
  });
  {
    std::ofstream script(ScriptPath(outDir_, seed_));
    script << RandomPlay::ScriptHeader(seed_, play.Chosen()) << std::flush;
    engine::Engine engine;
    GameApp::Install(engine);
    RandomPlay::EnterLikeTheScriptRunner(play.Chosen());
    ScreensReached screens;
    screens.Observe();  // the daily gift and the tutorial's hand show on the first frame
    SettingSwitchCheck switches;
    const int actions = play.ActionsFor(actions_);
    for (int i = 0; i < actions; ++i) {
      switches.Before();
      // Written before it is played, so the script of a crash ends with the line that crashed.
      for (const std::string& line : play.ChooseOne()) {
        script << line << '\n' << std::flush;
        RandomPlay::PlayLine(line);
      }
      if (play.StuckAfterAction() && result.stuckAtAction < 0) result.stuckAtAction = i;
      for (const std::string& finding : switches.After())
        if (result.switchFindings++ == 0)
          result.firstSwitchFinding = finding + ", after action " + std::to_string(i + 1);
      screens.Observe();
    }
    result.switchFlips = switches.Flips();
    RandomPlay::EndTheRun();
    screens.Observe();
    result.screensReached = screens.Mask();
    // The line the game's script runner ends with, so a replay can be checked against the run.
    std::printf("%s\n", PlayScript::Observe().Line().c_str());
  }  // the engine's end closes its store
  engine::Log::RemoveSink(sink);
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
  WriteResult(result);
  return result;
}

void SoakRun::PrepareDataDir(const std::filesystem::path& dataDir, RandomPlay::Store store) {
  std::filesystem::create_directories(dataDir);
  setenv("BOLTFALL_DATA_DIR", dataDir.c_str(), 1);
  engine::Engine engine;
  GameApp::Install(engine);
  RandomPlay::PrepareStore(store);
}  // the engine's end closes the store

void SoakRun::WriteResult(const Result& result) const {
  std::ofstream out(ResultPath(outDir_, seed_));
  out << result.errorsLogged << ' ' << result.stuckAtAction << ' ' << result.screensReached << ' '
      << result.switchFindings << ' ' << result.switchFlips << '\n'
      << result.firstError << '\n'
      << result.firstSwitchFinding << '\n';
}

bool SoakRun::ReadResult(const std::filesystem::path& file, Result& result) {
  std::ifstream in(file);
  if (!(in >> result.errorsLogged >> result.stuckAtAction >> result.screensReached >> result.switchFindings >>
        result.switchFlips))
    return false;
  in.ignore(1);
  std::getline(in, result.firstError);
  std::getline(in, result.firstSwitchFinding);
  return true;
}
