// The desktop build of the game: a window by default, or a headless run that can play a script,
// write statistics and the log to files and save a screenshot of its last frame.
//
//   boltfall [--headless] [--frames N] [--fixed-dt S] [--screenshot FILE] [--size WxH] [--fullscreen]
//            [--level N] [--script FILE] [--stats FILE] [--log FILE] [--data-dir DIR] [--grant-videos]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "audio/audio_manager.h"
#include "data/game_data.h"
#include "engine/audio/audio_system.h"
#include "engine/backend/sdl/audio/sdl_mixer_audio_backend.h"
#include "engine/backend/sdl/desktop_runner.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/splash_screen.h"
#include "engine/resources/resources.h"
#include "engine/store/preference_store.h"
#include "engine/store/prefs.h"
#include "harness/play_script.h"
#include "platform/sdk_util.h"
#include "platform/skip_splash.h"
#include "platform/stats_sink.h"
#include "scenes/game_app.h"
#include "scenes/game_scene.h"

namespace {

constexpr float kScriptFrameTime = 1.0f / 60.0f;

int RunScript(const AppOptions& options) {
  std::ifstream file(options.script);
  std::optional<std::string> text;
  if (file) text = std::string(std::istreambuf_iterator<char>(file), {});
  else text = engine::Resources::LoadText(options.script);  // a shipped script, such as "Scripts/1.play"
  if (!text) {
    std::fprintf(stderr, "Cannot read the script %s\n", options.script.c_str());
    return 2;
  }
  std::string error;
  const std::optional<PlayScript> script = PlayScript::Parse(*text, options.script, error);
  if (!script) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  const float frameTime = options.desktop.fixedDt > 0 ? options.desktop.fixedDt : kScriptFrameTime;
  engine::Engine::Current().RunFrame(frameTime);
  const PlayScript::Summary summary = script->Run(frameTime);
  std::printf("%s\n", summary.Line().c_str());
  if (options.desktop.screenshot.empty()) return 0;
  engine::DesktopOptions still = options.desktop;
  still.frames = 1;
  return engine::RunDesktop(still, {});
}

// The log goes to stderr and to a file, by default beside the player's progress so that a
// report from a player's machine can include it.
void OpenLogFile(std::string path) {
  if (path.empty()) {
    const std::string dir = engine::PreferenceStore::DefaultDirectory();
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    path = dir + "/boltfall.log";
  }
  if (!engine::Log::OpenFile(path)) engine::Log::Warning("Cannot write the log file " + path);
}

void UseSpeakers() { engine::AudioSystem::Current().SetBackend(engine::SdlMixerAudioBackend::OpenOrSilent()); }

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<AppOptions> options = AppOptions::Parse(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), AppOptions::Usage());
    return 2;
  }
  if (!options->dataDir.empty()) setenv("BOLTFALL_DATA_DIR", options->dataDir.c_str(), 1);
  // One copy of the game per data folder: a second one would overwrite the first one's progress.
  if (const engine::PreferenceStore& store = engine::Prefs::Store(); store.InUseElsewhere()) {
    std::fprintf(stderr, "The game is already running on the data folder %s. Close it first, or give this copy "
                 "another data folder with --data-dir.\n", engine::PreferenceStore::DefaultDirectory().c_str());
    return 3;
  }
  OpenLogFile(options->logFile);
  if (!options->statsFile.empty() && !StatsSink::OpenFile(options->statsFile)) {
    std::fprintf(stderr, "Cannot write statistics to %s\n", options->statsFile.c_str());
    return 2;
  }

  engine::Engine engine;
  GameApp::Install(engine);
  if (options->level > 0) GameData::CurrLevent = options->level;
  SDKUtil::SetGrantVideos(options->grantVideos);
  if (!options->desktop.headless) UseSpeakers();
  engine::SplashScreen::BeforeSplash(&SkipSplash::BeforeSplashScreen);

  int result = 0;
  if (!options->script.empty()) {
    // A script plays a level: it starts in the game scene, with the ad service and the music
    // the start-up scene would have started.
    SDKUtil::Instance()->InitAd();
    engine.LoadSceneNow(GameScene::kIndex);
    AudioManager::Instance()->PlayBgMusic("Audio/Music");
    result = RunScript(*options);
  } else {
    // The start-up scene (scene 0, loaded by the runner) leads into the game.
    result = engine::RunDesktop(options->desktop, [] { engine::Prefs::Save(); });
  }
  StatsSink::CloseFile();
  return result;
}
