#include "tools/level_gen/game_session.h"

#include <chrono>
#include <cstdlib>
#include <unistd.h>

#include "data/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/store/prefs.h"
#include "game/piece_hints.h"
#include "scenes/game_app.h"
#include "scenes/game_scene.h"
#include "screens/daily_rewards_panel.h"

namespace {
std::filesystem::path NewDataDir() {
  static int counter = 0;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("boltfall-level-gen-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dir);
  return dir;
}

// Every game of a tool plays on the same day at the same hour, so its figures never depend on the
// date it was measured on.
constexpr std::chrono::sys_seconds kPlayedAt{std::chrono::sys_days{std::chrono::year{2026} / 6 / 15} +
                                             std::chrono::hours{12}};

}  // namespace

// A fresh engine is a fresh run of the game: nothing the last game changed is left to put back.
GameSession::GameSession(const std::filesystem::path& contentDir, int level) : dataDir_(NewDataDir()) {
  engine::Log::SetStderrEnabled(false);
  sinkId_ = engine::Log::AddSink([this](engine::LogLevel lvl, const std::string&) {
    if (lvl == engine::LogLevel::Error) ++errors_;
  });
  engine_ = std::make_unique<engine::Engine>();
  // The store opens on first use, in this session's own directory.
  setenv("BOLTFALL_DATA_DIR", dataDir_.c_str(), 1);
  engine::WallClock::StartAt(kPlayedAt);
  engine::Resources::SetSearchRoots({contentDir.string(), BOLTFALL_GENERATED_CONTENT_DIR, BOLTFALL_CONTENT_DIR});
  GameApp::Install(*engine_);
  // A player past the tutorial who took today's daily reward and has read every piece's hint,
  // so nothing but the level is on screen.
  engine::Prefs::SetInt(DailyRewardsPanel::kClaimDayKey, DailyRewardsPanel::TodayDayOfMonth());
  GameData::Guide = true;
  for (PrefBool* flag : PieceHints::SeenFlags()) *flag = true;
  GameData::CurrLevent = level;
  engine_->LoadSceneNow(GameScene::kIndex);
  Frames(1);
}

GameSession::~GameSession() {
  engine_.reset();
  engine::Log::RemoveSink(sinkId_);
  engine::Log::SetStderrEnabled(true);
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

bool GameSession::Settle() {
  PlayScript::Command command;
  command.kind = PlayScript::Command::Kind::Settle;
  command.seconds = PlayScript::Settle::kLongestByDefault;
  return PlayScript({command}).Run(kFrame).settlesRunOut == 0;
}
