// The desktop build of the game: a window by default, or a headless run that can play a script,
// write statistics and the log to files and save a screenshot of its last frame. A window
// session can record the player's taps as a script. `boltfall --help` lists the options.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/content_locator.h"
#include "app/editor_file.h"
#include "app/exit_status.h"
#include "app/level_file.h"
#include "app/text_file.h"
#include "app/version.h"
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
#include "game/editor_board.h"
#include "game/editor_session.h"
#include "game/level_link.h"
#include "game/level_template.h"
#include "game/win_proof.h"
#include "game/game_manager.h"
#include "game/piece_hints.h"
#include "harness/play_script.h"
#include "harness/tap_recorder.h"
#include "platform/app_icon.h"
#include "platform/desktop_ad_host.h"
#include "platform/sdk_util.h"
#include "platform/skip_splash.h"
#include "platform/stats_sink.h"
#include "scenes/game_app.h"
#include "scenes/game_scene.h"
#include "screens/daily_rewards_panel.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/page_runner.h"
#include "platform/web/web_page.h"
#include "platform/web/web_script_player.h"
#endif

namespace {

constexpr float kScriptFrameTime = 1.0f / 60.0f;

float ScriptFrameTime(const AppOptions& options) {
  return options.desktop.fixedDt > 0 ? options.desktop.fixedDt : kScriptFrameTime;
}

// A file when one of that name exists, else a shipped script such as "Scripts/1.play".
std::optional<std::string> LoadScript(const std::string& name, std::string& error) {
  std::error_code ec;
  if (std::filesystem::exists(name, ec)) return TextFile::Read(name, error);
  std::optional<std::string> text = engine::Resources::LoadText(name);
  if (!text) error = "Cannot read the script " + name;
  return text;
}

#ifdef __EMSCRIPTEN__
// A page has no headless run: the script plays in the page's window as it is watched, and its
// summary goes to the page.
int PlayInPage(const PlayScript& script, AppOptions options) {
  options.desktop.headless = false;
  options.desktop.fixedDt = ScriptFrameTime(options);
  auto player = std::make_shared<WebScriptPlayer>(script, &WebPage::ReportOutcome);
  return PageRunner::Run(
      options.desktop, [] { engine::Prefs::Save(); }, [player](float dt) { player->RunFrame(dt); });
}
#endif

// The session's window: the desktop's own loop, or in a page the page's animation frames.
int RunWindow(const engine::DesktopOptions& options, std::function<void()> onQuit) {
#ifdef __EMSCRIPTEN__
  return PageRunner::Run(options, std::move(onQuit));
#else
  return engine::RunDesktop(options, std::move(onQuit));
#endif
}

int RunSession(AppOptions options, engine::Engine& engine, int level);

// Plays a parsed script, in the page's view or headless with a one-line summary (and a picture
// of its last frame when asked).
int RunParsedScript(const PlayScript& script, const AppOptions& options) {
#ifdef __EMSCRIPTEN__
  return PlayInPage(script, options);
#else
  const float frameTime = ScriptFrameTime(options);
  engine::Engine::Current().RunFrame(frameTime);
  const PlayScript::Summary summary = script.Run(frameTime);
  std::printf("%s\n", summary.Line().c_str());
  const int outcome = exit_status::ForOutcome(summary.state);
  if (options.desktop.screenshot.empty()) return outcome;
  engine::DesktopOptions still = options.desktop;
  still.frames = 1;
  // A picture that could not be written is an error, whatever the level's outcome.
  return engine::RunDesktop(still, {}) == 0 ? outcome : exit_status::kError;
#endif
}

int RunScript(const AppOptions& options) {
  std::string error;
  const std::optional<std::string> text = LoadScript(options.script, error);
  if (!text) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return exit_status::kError;
  }
  const std::optional<PlayScript> script = PlayScript::Parse(*text, options.script, error);
  if (!script) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return exit_status::kError;
  }
  return RunParsedScript(*script, options);
}

// A shared level: played as a trial on a store of its own, so that a link never moves the
// player's progress, coins or statistics; the editor holds the board when it lies on its
// lattice, for the way back. A link the loader refuses opens the editor saying why.
int RunLevelLink(const AppOptions& options, engine::Engine& engine, int level) {
  EditorSession& session = EditorSession::Current();
  std::string error;
  const std::optional<std::string> json = LevelLink::DecodeJson(options.levelLink, error);
  if (!json) {
    std::fprintf(stderr, "Refused the level link: %s\n", error.c_str());
    session.trialResult = "This link's level was refused: " + error;
    engine.LoadSceneNow(EditorSession::kScene);
    return options.playProof ? exit_status::kError : RunSession(options, engine, level);
  }
  const std::optional<LevelTemplate> parsed = LevelTemplate::Parse(*json, LevelLink::kSourceName, error);
  if (!parsed) {
    // The decoder loads what it passes on, so this is a fault of ours, not of the link.
    std::fprintf(stderr, "Refused the level link: %s\n", error.c_str());
    return exit_status::kError;
  }
  if (std::optional<EditorBoard> board = EditorBoard::FromLevel(*parsed, error))
    session.editor = LevelEditor(std::move(*board));
  // Today's gift belongs to the player's own game: claimed in a trial it would be lost.
  session.BeginTrialOf(*json, {{DailyRewardsPanel::kClaimDayKey, DailyRewardsPanel::TodayDayOfMonth()}});
  engine.LoadSceneNow(GameScene::kIndex);
  AudioManager::Instance()->PlayBgMusic("Audio/Music");
  if (!options.playProof) return RunSession(options, engine, level);
  const WinProof::Result proof = WinProof::Check(*parsed);
  if (proof.verdict != WinProof::Verdict::Winnable) {
    std::fprintf(stderr, "The link's level has no proof: %s\n", WinProof::Line(proof).c_str());
    return exit_status::kError;
  }
  const std::optional<PlayScript> script = PlayScript::Parse(WinProof::Script(proof), "the proof", error);
  return script ? RunParsedScript(*script, options) : exit_status::kError;
}

// Every way out of the game ends with a save; one that fails (the store busy past its timeout, a
// full disk) is said, and the run does not count as a success.
int EndWithLastSave(int result) {
  engine::Prefs::Save();
  const engine::PreferenceStore& store = engine::Prefs::Store();
  if (!store.IsPersistent()) {
    // Said at the start as well; the run still kept nothing.
    std::fprintf(stderr, "The progress of this run was not saved: the preference store %s %s\n",
                 store.FilePath().c_str(), store.Problem().c_str());
    return result == 0 ? 1 : result;
  }
  if (!store.HasUnsavedChanges()) return result;
  std::fprintf(stderr, "The last save failed: the progress of this run was not saved to %s\n",
               engine::Prefs::Store().FilePath().c_str());
  engine::Log::Error("Preference store " + engine::Prefs::Store().FilePath() +
                     ": the last save failed; the progress of this run is lost");
  return result == 0 ? 1 : result;
}

// The log goes to stderr and to a file, by default beside the player's progress so that a
// report from a player's machine can include it.
void OpenLogFile(std::string path) {
#ifdef __EMSCRIPTEN__
  // A page's log is its console; a file in the browser's storage would only grow with each visit.
  if (path.empty()) return;
#endif
  if (path.empty()) {
    const std::string dir = engine::PreferenceStore::DefaultDirectory();
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    path = dir + "/boltfall.log";
  }
  if (!engine::Log::OpenFile(path)) engine::Log::Warning("Cannot write the log file " + path);
}

void UseSpeakers() { engine::AudioSystem::Current().SetBackend(engine::SdlMixerAudioBackend::OpenOrSilent()); }

// The level that starts: the one asked for, else the stored one, which the game puts back to 1
// when it is out of range.
int StartingLevel(const AppOptions& options) {
  const int stored = GameData::CurrLevent;
  if (options.level > 0) return options.level;
  return stored >= 1 && stored <= GameManager::LevelCount ? stored : 1;
}

// The command that plays a recording back as it was made.
std::string ReplayCommand(const AppOptions& options, int level) {
  std::string command = "boltfall --level " + std::to_string(level);
  if (!options.levelFile.empty()) command += " --level-file " + options.levelFile;
  if (options.desktop.fixedDt != kScriptFrameTime) command += " --fixed-dt " + std::to_string(options.desktop.fixedDt);
  return command + " --script " + options.recordFile;
}

// A desktop session: a window (or a headless run without a script) from the start-up scene,
// which leads into the game. With --record its taps go to the file, from the first frame of the
// game scene to the end of the session.
int RunSession(AppOptions options, engine::Engine& engine, int level) {
  TapRecorder* recorder = nullptr;
  if (!options.recordFile.empty()) {
    // A replay runs at a fixed frame time; the session must have run at the same one.
    if (options.desktop.fixedDt <= 0) options.desktop.fixedDt = kScriptFrameTime;
    auto file = std::make_unique<std::ofstream>(options.recordFile, std::ios::trunc);
    if (!*file) {
      std::fprintf(stderr, "Cannot write the recording to %s\n", options.recordFile.c_str());
      return exit_status::kError;
    }
    recorder = &engine.AddSystem<TapRecorder>(std::move(file), options.desktop.fixedDt, ReplayCommand(options, level));
  }
  return RunWindow(options.desktop, [recorder] {
    if (recorder) recorder->Finish();
    engine::Prefs::Save();
  });
}

// Every resource the game loads comes from its content folder, wherever the game was put.
bool UseShippedContent(const AppOptions& options) {
  const char* environment = std::getenv(ContentLocator::kEnvironmentVariable);
  std::string error;
  const std::optional<std::filesystem::path> content = ContentLocator::Find(
      {options.contentDir, environment ? environment : "", ContentLocator::RunningExecutable()}, error);
  if (!content) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  engine::Resources::SetSearchRoots({content->string()});
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Past a file-size limit (ulimit -f) a write fails instead of killing the game: the store then
  // keeps the changes for the next save and says so, as for a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string error;
#ifdef __EMSCRIPTEN__
  // A page's command line is its address, which only lends what a link may safely carry.
  std::vector<std::string> pageLine = WebPage::CommandLine(argc > 0 ? argv[0] : "boltfall");
  std::vector<char*> pageArgs;
  for (std::string& arg : pageLine) pageArgs.push_back(arg.data());
  pageArgs.push_back(nullptr);
  argc = static_cast<int>(pageLine.size());
  argv = pageArgs.data();
#endif
  std::optional<AppOptions> options = AppOptions::Parse(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), AppOptions::Usage().c_str());
    return exit_status::kError;
  }
  if (options->help) {
    std::printf("%s", AppOptions::Usage().c_str());
    return 0;
  }
  if (options->version) {
    std::printf("boltfall %s\n", BoltfallVersion());
    return 0;
  }
#ifndef __EMSCRIPTEN__
  // stderr is for what needs the player's eye; the log file keeps every line. A page's log is its
  // console, which only a developer opens, so it keeps everything.
  if (!options->verbose) engine::Log::SetStderrLevel(engine::LogLevel::Warning);
#endif
  // Everything the game keeps for its run (the content folders, the store, the statistics file)
  // belongs to the engine, so it comes first.
  engine::Engine engine;
#ifdef __EMSCRIPTEN__
  WebPage::InstallHooks();
#endif
  if (!UseShippedContent(*options)) return exit_status::kError;
  if (!options->dataDir.empty()) setenv("BOLTFALL_DATA_DIR", options->dataDir.c_str(), 1);
  // Before the store is opened: a recording onto it would empty the player's progress.
  if (!options->recordFile.empty()) {
    const std::string refusal = RecordTargetRefusal(options->recordFile, engine::PreferenceStore::DefaultDirectory(),
                                                    engine::PreferenceStore::DefaultFilePath());
    if (!refusal.empty()) {
      std::fprintf(stderr, "%s\n", refusal.c_str());
      return 2;
    }
  }
  // One copy of the game per data folder: a second one would overwrite the first one's progress.
  if (const engine::PreferenceStore& store = engine::Prefs::Store(); store.InUseElsewhere()) {
    std::fprintf(stderr,
                 "The game is already running on the data folder %s. Close it first, or give this copy "
                 "another data folder with --data-dir.\n",
                 engine::PreferenceStore::DefaultDirectory().c_str());
    return exit_status::kAlreadyRunning;
  }
  OpenLogFile(options->logFile);
  if (!options->statsFile.empty() && !StatsSink::OpenFile(options->statsFile)) {
    std::fprintf(stderr, "Cannot write statistics to %s\n", options->statsFile.c_str());
    return exit_status::kError;
  }

  GameApp::Install(engine);
  const int level = StartingLevel(*options);
  if (options->level > 0) GameData::CurrLevent = options->level;
  if (!options->levelFile.empty() && !LevelFile::Install(options->levelFile, level, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return exit_status::kError;
  }
  SDKUtil::SetGrantVideos(options->grantVideos);
#ifndef __EMSCRIPTEN__
  // The demo ad host runs a thread of its own, which a page does not have: a page has no ad network.
  if (options->ads == "demo") SDKUtil::SetHostAdapter(&DesktopAdHost::NewAdapter);
#endif
  if (!options->desktop.headless) UseSpeakers();
#ifndef __EMSCRIPTEN__
  // The window shows the desktop entry's picture, painted by the same code (a page has its tab's).
  if (!options->desktop.headless) options->desktop.icon = AppIcon::Paint(64);
#endif
#ifdef __EMSCRIPTEN__
  // A page has no background threads to hand the skip to; it runs at once.
  engine::SplashScreen::BeforeSplash(&SkipSplash::AsyncSkip);
#else
  engine::SplashScreen::BeforeSplash(&SkipSplash::BeforeSplashScreen);
#endif

  int result = 0;
  if (options->edit) {
    if (!options->editFile.empty() && !EditorFile::Open(options->editFile, EditorSession::Current(), error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return exit_status::kError;
    }
    // The editor is opened as the start-up scene would leave the game: with its ad service.
    SDKUtil::Instance()->InitAd();
    engine.LoadSceneNow(EditorSession::kScene);
    // A script drives the editor as a player's taps would.
    result = options->script.empty() ? RunSession(*options, engine, level) : RunScript(*options);
  } else if (!options->levelLink.empty()) {
    SDKUtil::Instance()->InitAd();
    // A proof taps from the first frame; a first-meeting hint would take its first tap.
    if (options->playProof) PieceHints::HoldForThisRun();
    result = RunLevelLink(*options, engine, level);
  } else if (!options->script.empty()) {
    // A script plays a level: it starts in the game scene, with the ad service and the music
    // the start-up scene would have started.
    SDKUtil::Instance()->InitAd();
    if (!options->meetHints) PieceHints::HoldForThisRun();
    engine.LoadSceneNow(GameScene::kIndex);
    AudioManager::Instance()->PlayBgMusic("Audio/Music");
    result = RunScript(*options);
  } else {
    result = RunSession(*options, engine, level);
  }
  // A window closed during a trial of an edited board: the player's store is the one to save.
  EditorSession::Current().EndTrial("");
  StatsSink::CloseFile();
  return EndWithLastSave(result);
}
