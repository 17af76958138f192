#include "screens/save_problem_notice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/store/preference_store.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "screens/global_game_tip.h"
#include "support/test_game.h"

namespace {

using testing_support::TestGame;

std::vector<std::string> ToastTexts() {
  std::vector<std::string> texts;
  for (GlobalGameTip* tip : engine::Node::FindObjectsOfType<GlobalGameTip>()) texts.push_back(tip->txtInfo->text);
  return texts;
}

// A player whose progress is not kept is told so once, at the first level of the run, in words
// without folders or error codes; a store that saves says nothing.
TEST(SaveProblemNotice, APlayerWhoseProgressIsNotKeptIsToldOnce) {
  for (const bool saves : {true, false}) {
    SCOPED_TRACE(saves ? "a store that saves" : "a store that only reads");
    TestGame game;
    const std::filesystem::path db = game.DataDir() / "unguarded" / "prefs.db";
    std::filesystem::create_directories(db.parent_path());
    if (!saves) std::filesystem::create_directory(db.string() + ".lock");  // no copy can be kept out
    engine::Prefs::Use(engine::PreferenceStore::Open(db.string()));
    game.MarkDailyRewardClaimed();
    game.StartLevel(2);
    const std::vector<std::string> first = ToastTexts();
    if (saves) {
      EXPECT_TRUE(first.empty());
      continue;
    }
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0].find("can't be saved"), std::string::npos) << first[0];
    EXPECT_EQ(first[0].find('/'), std::string::npos) << "no folder names for the player: " << first[0];
    game.Advance(5.0f);
    game.StartLevel(2);
    EXPECT_TRUE(ToastTexts().empty()) << "once a run";
  }
}

}  // namespace
