#include "screens/save_problem_notice.h"

#include "engine/core/engine_state.h"
#include "engine/store/preference_store.h"
#include "engine/store/prefs.h"
#include "screens/global_game_tip.h"

std::string SaveProblemNotice::PlayerText(const engine::PreferenceStore& store) {
  if (store.InUseElsewhere()) return kOpenElsewhere;
  if (store.Problem().empty()) return "";
  return kCannotSave;
}

void SaveProblemNotice::ShowOnce() {
  Shared& shared = engine::EngineState::Current<Shared>();
  if (shared.shown) return;
  const std::string text = PlayerText(engine::Prefs::Store());
  if (text.empty()) return;
  shared.shown = true;
  GlobalGameTip::Show(text);
}
