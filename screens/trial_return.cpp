#include "screens/trial_return.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/editor_session.h"
#include "game/game_manager.h"

void TrialReturn::Update() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || !gm->isGameFinished || !EditorSession::Current().InTrial()) return;
  // Real time: the game slows its own clock for the end of a level.
  endedFor_ += engine::Time::UnscaledDeltaTime();
  if (endedFor_ >= kShowEnd)
    Return(gm->Won() ? "Trial won: the board can be played through" : "Trial lost: the clock ran out");
}

void TrialReturn::OnClickBack() { Return("Back from the trial"); }

void TrialReturn::Return(const char* result) {
  EditorSession& session = EditorSession::Current();
  if (!session.InTrial()) return;
  session.EndTrial(result);
  engine::Engine::Current().LoadScene(EditorSession::kScene);
}
