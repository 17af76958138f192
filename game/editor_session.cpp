#include "game/editor_session.h"

#include <map>

#include "data/game_data.h"
#include "engine/core/engine_state.h"
#include "engine/resources/resources.h"
#include "engine/store/preference_store.h"
#include "engine/store/prefs.h"
#include "game/game_manager.h"
#include "game/level_builder.h"
#include "game/level_template.h"
#include "platform/stats_sink.h"

EditorSession& EditorSession::Current() { return engine::EngineState::Current<EditorSession>(); }

void EditorSession::BeginTrialOf(const std::string& levelJson, const std::map<std::string, int>& settled) {
  if (trial_) return;
  std::string error;
  // The editor's board is always one the loader takes; a failure here would be a fault of the
  // editor or of its caller, and then there is nothing to play.
  const std::optional<LevelTemplate> level = LevelTemplate::Parse(levelJson, "the board", error);
  if (!level) {
    trialResult = error;
    return;
  }
  trial_ = std::make_shared<Trial>();
  const std::string slot = "Levels/" + std::to_string(kTrialSlot);
  trial_->slotBuilder = engine::Resources::RegisteredTemplate(slot);
  engine::Resources::RegisterTemplate(
      slot, [board = *level](engine::Node* parent) { return LevelBuilder::Build(board, parent); });

  std::map<std::string, int> values = engine::Prefs::Store().Values();
  values[GameData::CurrLevent.Key()] = kTrialSlot;
  // The first level's tutorial is not for a board the player made.
  values[GameData::Guide.Key()] = 1;
  for (const auto& [key, value] : settled) values[key] = value;
  trial_->playerStore = engine::Prefs::Swap(engine::PreferenceStore::InMemory("the trial's store", std::move(values)));
  StatsSink::SetHeld(true);
  trialResult.clear();
}

void EditorSession::EndTrial(const std::string& result) {
  if (!trial_) return;
  engine::Prefs::Swap(std::move(trial_->playerStore));
  StatsSink::SetHeld(false);
  const std::string slot = "Levels/" + std::to_string(kTrialSlot);
  if (trial_->slotBuilder)
    engine::Resources::RegisterTemplate(slot, *trial_->slotBuilder);
  else
    engine::Resources::UnregisterTemplate(slot);
  trial_.reset();
  trialResult = result;
}
