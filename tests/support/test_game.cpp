#include "tests/support/test_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/store/prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/game_manager.h"
#include "game/piece_hints.h"
#include "platform/stats_sink.h"
#include "scenes/game_app.h"
#include "scenes/game_scene.h"
#include "screens/daily_rewards_panel.h"

namespace testing_support {

TestGame::TestGame() {
  contentDir_ = (DataDir() / "content").string();
  std::filesystem::create_directories(std::filesystem::path(contentDir_) / "Levels");
  engine::Resources::SetSearchRoots({contentDir_, BOLTFALL_GENERATED_CONTENT_DIR, BOLTFALL_CONTENT_DIR});
  GameApp::Install(Get());
  // Today's daily reward counts as taken, so that its screen does not pause every level a test
  // starts; the tests of that screen clear the mark.
  MarkDailyRewardClaimed();
  // A returning player who has read every piece's hint: the committed proofs tap the board from
  // the first frame, and a hint would take their first tap. The hint tests clear the marks.
  MarkPieceHintsSeen();
  listenerId_ = StatsSink::AddListener([this](const std::string& name, const StatsParams& params) {
    events_.push_back({name, params});
  });
}

TestGame::~TestGame() { StatsSink::RemoveListener(listenerId_); }

// Through the screen's own idea of today, so a test that sets the clock marks its day.
void TestGame::MarkDailyRewardClaimed() {
  engine::Prefs::SetInt(DailyRewardsPanel::kClaimDayKey, DailyRewardsPanel::TodayDayOfMonth());
}

void TestGame::MarkPieceHintsSeen(bool seen) {
  for (PrefBool* flag : PieceHints::SeenFlags()) *flag = seen;
}

void TestGame::WriteLevel(int number, const std::string& json) {
  // The temporary stream closes at the end of this statement, so the whole file is written before
  // the cache is cleared.
  std::ofstream(std::filesystem::path(contentDir_) / "Levels" / (std::to_string(number) + ".json")) << json;
  engine::Resources::ClearCache();
}

void TestGame::StartLevel(int level) {
  GameData::CurrLevent = level;
  Get().LoadSceneNow(GameScene::kIndex);
  Step();
}

GameManager& TestGame::Gm() const {
  GameManager* gm = GameManager::instance.Get();
  // Throws because gtest's ASSERT macros work only in functions returning void.
  if (!gm) throw std::runtime_error("no level controller: StartLevel first");
  return *gm;
}

void TestGame::TapWorld(engine::Vec2 world) {
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  engine::Input::ScriptTap(camera->WorldToScreenPoint({world.x, world.y, 0}));
  Step(2);
}

void TestGame::TapUi(const std::string& path) {
  engine::Node* node = engine::Node::Find(path);
  // A failed ASSERT returns from TapUi only; the calling test carries on without the tap.
  ASSERT_NE(node, nullptr) << path;
  auto* rect = node->GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr) << path;
  engine::Input::ScriptTap(rect->WorldRect().Center());
  Step(2);
}

// Returns copies in the order recorded, which outlive ClearEvents; empty when nothing matches.
std::vector<TestGame::Event> TestGame::EventsNamed(const std::string& name) const {
  std::vector<Event> found;
  for (const Event& e : events_)
    if (e.name == name) found.push_back(e);
  return found;
}

}  // namespace testing_support
