#include "screens/editor_panel.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/store/preference_store.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/difficulty_estimate.h"
#include "game/editor_session.h"
#include "game/level_builder.h"
#include "game/level_link.h"
#include "game/level_template.h"
#include "game/win_proof.h"
#include "platform/level_share.h"
#include "screens/daily_rewards_panel.h"

using engine::Vec2;
using Cell = EditorBoard::Cell;

namespace {

constexpr int kGameScene = 1;
// A line of the message strip holds about this many characters at its type size.
constexpr size_t kLineLength = 52;
const engine::Color kToolOn = engine::Color::FromRgb(0xf4b844);
const engine::Color kToolOff = engine::Color::FromRgb(0x8a5a36);

// Breaks a message at spaces into lines that fit the strip.
std::string Wrapped(const std::string& text) {
  std::string out, line, word;
  auto flushWord = [&] {
    if (!line.empty() && line.size() + 1 + word.size() > kLineLength) out += line + "\n", line.clear();
    line += (line.empty() ? "" : " ") + word;
    word.clear();
  };
  for (const char c : text) {
    if (c == ' ') {
      flushWord();
    } else {
      word += c;
    }
  }
  flushWord();
  return out + line;
}

}  // namespace

// The difficulty figure's games, played away from the frame: on a worker thread where there is
// one, else a few each frame.
struct EditorPanel::Estimate {
  explicit Estimate(const LevelTemplate& level) : run(level) {}
  DifficultyEstimate run;
  std::atomic<float> progress{0};
  std::atomic<bool> stop{false}, done{false};
  std::mutex lock;
  DifficultyEstimate::Figure figure;
  std::thread worker;

  void PlayAll() {
    while (!stop && run.PlayNext()) progress = run.Progress();
    std::lock_guard<std::mutex> hold(lock);
    figure = run.Result();
    done = !stop;
  }
};

LevelEditor& EditorPanel::Editor() const { return EditorSession::Current().editor; }

std::string EditorPanel::DefaultFile() { return engine::PreferenceStore::DefaultDirectory() + "/editor-level.json"; }

void EditorPanel::Start() {
  // Opened from the settings screen, the game had paused its clock.
  engine::Time::SetTimeScale(1);
  Rebuild();
  ChooseTool(Tool::Plank);
  EditorSession& session = EditorSession::Current();
  // However the editor is reached from a trial (its settings screen, say), the trial is over.
  if (session.InTrial()) session.EndTrial("Back from the trial");
  Say(session.trialResult.empty() ? "Tap the board to place a plank; choose a tool below" : session.trialResult);
  session.trialResult.clear();
}

void EditorPanel::OnDestroy() { StopEstimate(); }

void EditorPanel::Update() {
  TickEstimate();
  if (!engine::Input::GetMouseButtonDown(0)) return;
  // A press on a button must not also act on the board under it.
  engine::EventSystem* events = engine::EventSystem::Current();
  if (events && events->IsPointerOverGameObject()) return;
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  TapBoard(camera->ScreenToWorldPoint(engine::Input::MousePosition()).xy());
}

void EditorPanel::TapBoard(Vec2 world) {
  const std::optional<Cell> cell = EditorBoard::CellAt(world, kTapReach);
  if (!cell) return;
  LevelEditor& editor = Editor();
  switch (tool_) {
    case Tool::Plank: {
      if (moving_ && selected_ >= 0) {
        moving_ = false;
        Show(editor.MovePlank(selected_, *cell), "Plank moved");
        return;
      }
      const int there = editor.PlankAt(*cell);
      if (there >= 0) {
        selected_ = there;
        newLayer_ = editor.Board().planks[static_cast<size_t>(there)].layer;
        Say("Plank chosen: turn it, size it, change its layer, move or delete it");
        RefreshMarks();
        return;
      }
      const LevelEditor::Outcome added = editor.AddPlank(*cell, newLayer_);
      if (added.done) selected_ = static_cast<int>(editor.Board().planks.size()) - 1;
      Show(added, "Plank added");
      return;
    }
    case Tool::Bolt: Show(editor.ToggleBolt(*cell), "Bolt changed"); return;
    case Tool::Hole: Show(editor.ToggleHole(*cell), "Hole changed"); return;
    case Tool::Lock: Show(editor.ToggleLock(*cell), "Lock changed"); return;
    case Tool::Key: Show(editor.ToggleKey(*cell), "Key changed"); return;
    case Tool::Reward: Show(editor.ToggleReward(*cell), "Reward hole changed"); return;
  }
}

void EditorPanel::ChooseTool(Tool tool) {
  tool_ = tool;
  moving_ = false;
  for (size_t i = 0; i < toolFaces.size(); ++i)
    if (toolFaces[i]) toolFaces[i]->color = static_cast<int>(i) == static_cast<int>(tool) ? kToolOn : kToolOff;
  if (tool != Tool::Plank) selected_ = -1;
  RefreshMarks();
}

void EditorPanel::Show(const LevelEditor::Outcome& outcome, const std::string& done) {
  if (errorMark) errorMark->SetActive(false);
  if (!outcome.done) {
    Say(outcome.error);
    if (errorMark && outcome.where) {
      errorMark->SetPosition({outcome.where->x, outcome.where->y, -3});
      errorMark->SetActive(true);
    }
    return;
  }
  Say(done);
  Rebuild();
}

void EditorPanel::Say(const std::string& text) {
  if (message) message->text = Wrapped(text);
}

void EditorPanel::Rebuild() {
  StopEstimate();
  if (verdict) verdict->text = "";
  if (level_) engine::Node::Destroy(level_.Get());
  level_ = {};
  const int planks = static_cast<int>(Editor().Board().planks.size());
  if (selected_ >= planks) selected_ = -1;
  std::string error;
  const std::optional<LevelTemplate> level = LevelTemplate::Parse(Editor().Json(), "the board", error);
  if (!level || !boardRoot) {
    if (!level) Say(error);
    RefreshMarks();
    return;
  }
  level_ = engine::Ref<engine::Node>(LevelBuilder::Build(*level, boardRoot.Get()));
  // The board is a picture here: nothing falls or swings until it is tried in the game.
  for (auto* body : level_->GetComponentsInChildren<engine::Rigidbody2D>())
    body->SetBodyType(engine::Rigidbody2D::BodyType::Static);
  RefreshMarks();
}

void EditorPanel::RefreshMarks() {
  const bool chosen = selected_ >= 0 && selected_ < static_cast<int>(Editor().Board().planks.size());
  if (plankTools) plankTools->SetActive(chosen);
  if (selectionMark) {
    selectionMark->SetActive(chosen);
    if (chosen) {
      const EditorBoard::Plank& p = Editor().Board().planks[static_cast<size_t>(selected_)];
      const Vec2 at = EditorBoard::Point(p.anchor);
      selectionMark->SetPosition({at.x, at.y, -3});
    }
  }
  if (layerText)
    layerText->text =
        "LAYER " + std::to_string(chosen ? Editor().Board().planks[static_cast<size_t>(selected_)].layer : newLayer_);
}

void EditorPanel::OnUndo() {
  Show(Editor().Undo() ? LevelEditor::Outcome{true, "", std::nullopt}
                       : LevelEditor::Outcome{false, "nothing to undo", std::nullopt},
       "Undone");
}

void EditorPanel::OnRedo() {
  Show(Editor().Redo() ? LevelEditor::Outcome{true, "", std::nullopt}
                       : LevelEditor::Outcome{false, "nothing to redo", std::nullopt},
       "Redone");
}

void EditorPanel::OnRotate() { Show(Editor().RotatePlank(selected_, 1), "Plank turned"); }

void EditorPanel::OnLonger() {
  if (selected_ < 0) return;
  Show(Editor().ResizePlank(selected_, Editor().Board().planks[static_cast<size_t>(selected_)].holes + 1),
       "Plank longer");
}

void EditorPanel::OnShorter() {
  if (selected_ < 0) return;
  Show(Editor().ResizePlank(selected_, Editor().Board().planks[static_cast<size_t>(selected_)].holes - 1),
       "Plank shorter");
}

void EditorPanel::OnLayer(int step) {
  if (selected_ < 0) return;
  const int layer = Editor().Board().planks[static_cast<size_t>(selected_)].layer + step;
  const LevelEditor::Outcome outcome = Editor().SetLayer(selected_, layer);
  if (outcome.done) newLayer_ = layer;
  Show(outcome, "Plank on layer " + std::to_string(layer));
}

void EditorPanel::OnMove() {
  if (selected_ < 0) return;
  moving_ = true;
  Say("Tap where the plank's first hole goes");
}

void EditorPanel::OnDelete() {
  const int plank = selected_;
  const LevelEditor::Outcome outcome = Editor().DeletePlank(plank);
  if (outcome.done) selected_ = -1;
  Show(outcome, "Plank deleted");
}

void EditorPanel::OnCheck() {
  std::string error;
  const std::optional<LevelTemplate> level = LevelTemplate::Parse(Editor().Json(), "the board", error);
  if (!level) return Say(error);
  const WinProof::Result proof = WinProof::Check(*level);
  Say(WinProof::Line(proof));
  StopEstimate();
  if (proof.verdict != WinProof::Verdict::Winnable) {
    if (verdict) verdict->text = "";
    return;
  }
  estimate_ = std::make_shared<Estimate>(*level);
#ifndef __EMSCRIPTEN__
  estimate_->worker = std::thread([estimate = estimate_] { estimate->PlayAll(); });
#endif
  if (verdict) verdict->text = "measuring the difficulty: 0% of the games played";
}

void EditorPanel::TickEstimate() {
  if (!estimate_) return;
#ifdef __EMSCRIPTEN__
  // A page has no threads to spare: a slice of the games each frame keeps it drawing.
  for (int i = 0; i < 8 && estimate_->run.PlayNext(); ++i) {
  }
  estimate_->progress = estimate_->run.Progress();
  if (estimate_->run.Done()) {
    estimate_->figure = estimate_->run.Result();
    estimate_->done = true;
  }
#endif
  if (!estimate_->done) {
    if (verdict)
      verdict->text = "measuring the difficulty: " + std::to_string(static_cast<int>(estimate_->progress * 100)) +
                      "% of the games played";
    return;
  }
  DifficultyEstimate::Figure figure;
  {
    std::lock_guard<std::mutex> hold(estimate_->lock);
    figure = estimate_->figure;
  }
  if (verdict) verdict->text = Wrapped(figure.Line());
  StopEstimate();
}

void EditorPanel::StopEstimate() {
  if (!estimate_) return;
  estimate_->stop = true;
  if (estimate_->worker.joinable()) estimate_->worker.join();
  estimate_.reset();
}

void EditorPanel::OnTest() {
  EditorSession& session = EditorSession::Current();
  // Today's gift belongs to the player's own game: claimed in a trial it would be lost.
  session.BeginTrial({{DailyRewardsPanel::kClaimDayKey, DailyRewardsPanel::TodayDayOfMonth()}});
  if (!session.InTrial()) return Say(session.trialResult);
  engine::Engine::Current().LoadScene(kGameScene);
}

void EditorPanel::OnSave() {
  EditorSession& session = EditorSession::Current();
  const std::string file = session.file.empty() ? DefaultFile() : session.file;
  std::error_code ec;
  const std::filesystem::path path(file);
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // Written beside and then moved over the file, so a full disk never leaves half a level.
  const std::string partial = file + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << Editor().Json();
    if (!out.flush()) {
      std::filesystem::remove(partial, ec);
      return Say("Cannot write " + file);
    }
  }
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    std::filesystem::remove(partial, ec);
    return Say("Cannot write " + file);
  }
  session.file = file;
  Say("Saved to " + file);
}

bool EditorPanel::ProvenForSharing() {
  std::string error;
  const std::optional<LevelTemplate> level = LevelTemplate::Parse(Editor().Json(), "the board", error);
  if (!level) {
    Say(error);
    return false;
  }
  const WinProof::Result proof = WinProof::Check(*level);
  if (proof.verdict == WinProof::Verdict::Winnable) return true;
  Say("Not shared: " + WinProof::Line(proof));
  return false;
}

void EditorPanel::OnShare() {
  if (!ProvenForSharing()) return;
  std::string error;
  const std::optional<std::string> link = LevelLink::Encode(Editor().Json(), error);
  if (!link) return Say(error);
  Say(LevelShare::Publish(*link));
}

void EditorPanel::OnExit() { engine::Engine::Current().LoadScene(kGameScene); }
