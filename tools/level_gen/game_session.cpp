/*
 * Boots the game at one level inside a throwaway data directory, then lets a caller step it at a
 * fixed 60 frames a second and tap board points. The constructor redirects process-wide state
 * before creating the engine, and the destructor undoes most of it in turn. Error-level log
 * messages are counted throughout.
 */
#include "tools/level_gen/game_session.h"

#include <cstdlib>
#include <unistd.h>

#include "data/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/store/prefs.h"
#include "scenes/game_app.h"
#include "scenes/game_scene.h"
#include "screens/daily_rewards_panel.h"

namespace {
// Process id plus a per-process counter keep names apart, so parallel runs and successive sessions
// do not share preferences.
std::filesystem::path NewDataDir() {
  static int counter = 0;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("boltfall-level-gen-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

GameSession::GameSession(const std::filesystem::path& contentDir, int level) : dataDir_(NewDataDir()) {
  setenv("BOLTFALL_DATA_DIR", dataDir_.c_str(), 1);
  engine::Prefs::Close();  // reopened in this session's own directory
  engine::Log::SetStderrEnabled(false);
  // The sink captures this, so it must be removed before the session's memory goes away.
  sinkId_ = engine::Log::AddSink([this](engine::LogLevel lvl, const std::string&) {
    if (lvl == engine::LogLevel::Error) ++errors_;
  });
  engine_ = std::make_unique<engine::Engine>();
  engine::Resources::Reset();
  engine::Resources::SetSearchRoots({contentDir.string(), BOLTFALL_GENERATED_CONTENT_DIR, BOLTFALL_CONTENT_DIR});
  GameApp::ResetProcessState();
  GameApp::Install(*engine_);
  // A player past the tutorial who took today's daily reward, so nothing but the level is on
  // screen.
  engine::Prefs::SetInt(DailyRewardsPanel::kClaimDayKey, DailyRewardsPanel::TodayDayOfMonth());
  GameData::Guide = true;
  GameData::CurrLevent = level;
  engine_->LoadSceneNow(GameScene::kIndex);
  Frames(1);
}

// The engine goes first, while preferences, sink and directory still exist for its teardown.
GameSession::~GameSession() {
  engine_.reset();
  engine::Resources::Reset();
  engine::Prefs::Close();
  engine::Log::RemoveSink(sinkId_);
  engine::Log::SetStderrEnabled(true);
  // The error_code overload reports failure without throwing, which would terminate inside a
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

void GameSession::Frames(int count) {
  for (int i = 0; i < count; ++i) engine_->RunFrame(kFrame);
}

// Without a main camera no frame runs, so game time stands still.
void GameSession::Tap(engine::Vec2 world) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  engine::Input::ScriptTap(camera->WorldToScreenPoint({world.x, world.y, 0}));
  Frames(2);
}
