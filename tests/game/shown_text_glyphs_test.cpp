#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_timer.h"
#include "engine/backend/sdl/font_library.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "game/board_hints.h"
#include "game/game_manager.h"
#include "platform/ad_purpose.h"
#include "platform/desktop_ad_host.h"
#include "platform/desktop_ad_screen.h"
#include "platform/sdk_util.h"
#include "scenes/launch_scene.h"
#include "screens/global_game_tip.h"
#include "screens/save_problem_notice.h"
#include "support/test_game.h"

// The fonts ship cut down to the letters the game shows. Every text it can put on screen is
// gathered here, from the scenes' layouts (every label, shown or hidden), the toasts, the ad
// screen and the texts the code makes from numbers and durations, and each line is checked
// against the face the font library picks for it: a letter outside the cut would be a gap.
namespace {

using testing_support::TestGame;

struct Shown {
  std::string text;
  bool bold = false;
  std::string where;
};

// Every label under the loaded scenes' roots, active or not.
void AddLabels(std::vector<Shown>& out, const std::string& where) {
  engine::Scene::ForEachRoot([&](engine::Node& root) {
    for (engine::Text* label : root.GetComponentsInChildren<engine::Text>(true))
      out.push_back({label->text, label->bold, where + " / " + label->GetNode()->Name()});
  });
}

// The texts made in code, in both weights since the label they land in decides.
void AddMade(std::vector<Shown>& out, const std::string& text, const std::string& where) {
  for (bool bold : {false, true}) out.push_back({text, bold, where});
}

std::vector<Shown> EverythingShown(TestGame& game) {
  std::vector<Shown> shown;
  game.Get().LoadSceneNow(LaunchScene::kIndex);
  game.Step();
  AddLabels(shown, "launch scene");

  game.MarkDailyRewardClaimed();
  game.StartLevel(1);
  for (const char* path : {GlobalGameTip::kTemplatePath, SDKUtil::kLoadingPath, DesktopAdHost::kBannerPath})
    engine::Resources::Instantiate(path);
  for (const char* tip : BoardHints::kDeadEndTips) GlobalGameTip::Show(tip);
  for (const std::string& tip :
       {std::string(SaveProblemNotice::kOpenElsewhere), std::string(SaveProblemNotice::kCannotSave)})
    GlobalGameTip::Show(tip);
  GlobalGameTip::ShowVideoNotReady();
  GlobalGameTip::ShowVideoFail();
  AddLabels(shown, "game scene");

  // The ad screen's lines, for either kind, running and run out.
  for (auto kind : {DesktopAdScreen::Kind::Rewarded, DesktopAdScreen::Kind::Interstitial}) {
    for (float seconds : {5.0f, 0.0f}) {
      engine::Node* screen = engine::Resources::Instantiate(DesktopAdHost::kScreenPath);
      screen->GetComponent<DesktopAdScreen>()->Begin(kind, "AdRevive", seconds, nullptr);
      for (engine::Text* label : screen->GetComponentsInChildren<engine::Text>(true))
        shown.push_back({label->text, label->bold, "ad screen / " + label->GetNode()->Name()});
      engine::Node::DestroyImmediate(screen);
    }
  }
  for (const std::string& line : AdPurpose::Lines()) AddMade(shown, line, "ad purpose");

  // Numbers: counts, coins, prices and rewards are digits with a sign; levels go to 119.
  AddMade(shown, "+0123456789-", "numbers");
  AddMade(shown, "LEVEL 119", "level title");
  for (int dur : {0, 45, 60, 3600, 3601, 7199, 86400, 100000, 359999}) {
    const std::string at = "duration " + std::to_string(dur);
    AddMade(shown, GameTimer::FormatTime(dur), at);
    AddMade(shown, GameTimer::FormatTime2(dur), at);
    AddMade(shown, GameTimer::FormatTime3(dur), at);
    AddMade(shown, GameTimer::FormatTime3(dur, true), at);
    AddMade(shown, GameTimer::FormatTimeToMinSec(0, dur), at);
    AddMade(shown, GameManager::FormatCountdown(static_cast<float>(dur)), at);
  }
  return shown;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

bool Contains(const std::vector<Shown>& shown, const std::string& text) {
  for (const Shown& s : shown)
    if (s.text == text) return true;
  return false;
}

TEST(ShownTextGlyphs, EveryLetterTheGameShowsIsInTheFaceThatDrawsIt) {
  TestGame game;
  const std::vector<Shown> shown = EverythingShown(game);
  // The walk reaches the layouts, the toasts, the ad screen and the duration texts.
  for (const char* sample : {"LEVEL 1", "Loading\u2026", "\u2714", BoardHints::kToolTip, BoardHints::kRestartTip,
                             BoardHints::kStuckToolTip, BoardHints::kStuckRestartTip, BoardHints::kLockTip,
                             "Reward in 5", "Thanks for watching", "1\u5c0f\u65f659\u5206"}) {
    EXPECT_TRUE(Contains(shown, sample)) << "not gathered: " << sample;
  }
  ASSERT_GT(shown.size(), 100u);

  engine::FontLibrary fonts;
  for (const Shown& s : shown) {
    for (const std::string& line : Lines(s.text))
      EXPECT_TRUE(fonts.Provides(line, engine::TextStyle{40, s.bold})) << s.where << ": \"" << line << "\"";
  }
}

// The cut is what the check measures: a letter no text uses is gone from every face, so a new
// text that needs one fails the walk above until the cut grows with it.
TEST(ShownTextGlyphs, LettersNoTextUsesAreCutFromTheFaces) {
  TestGame game;
  engine::FontLibrary fonts;
  for (const char* unused : {"caf\u00e9", "\u65e5", "\u2192", "\u00bd"}) {
    for (bool bold : {false, true}) EXPECT_FALSE(fonts.Provides(unused, engine::TextStyle{40, bold})) << unused;
  }
  EXPECT_TRUE(fonts.Provides("12\u5206", engine::TextStyle{40, true}));
}

}  // namespace
