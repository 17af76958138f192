#include "platform/web/web_script_player.h"

#include <cmath>
#include <utility>

#include "engine/core/engine.h"

WebScriptPlayer::WebScriptPlayer(PlayScript script, Report report)
    : script_(std::move(script)), report_(std::move(report)) {}

void WebScriptPlayer::RunFrame(float dt) {
  if (settle_) {
    if (settle_->RunFrame()) {
      settlesRunOut_ += settle_->RanOut() ? 1 : 0;
      settle_.reset();
    }
    return;
  }
  if (!started_ || framesLeft_ > 0 || reported_) {
    // The first frame, a frame of a wait, or the game after the script.
    started_ = true;
    if (framesLeft_ > 0) --framesLeft_;
    engine::Engine::Current().RunFrame(dt);
    return;
  }
  StartNextCommand(dt);
}

void WebScriptPlayer::StartNextCommand(float dt) {
  // Commands that take no frame (a wait of 0) pass at once, so each page frame runs a game frame.
  while (next_ < script_.Commands().size()) {
    const PlayScript::Command& command = script_.Commands()[next_++];
    const long frames = command.FramesAt(dt);
    if (command.kind == PlayScript::Command::Kind::Tap || command.kind == PlayScript::Command::Kind::TapUi ||
        command.kind == PlayScript::Command::Kind::Key) {
      PlayScript({command}).Run(dt, false);
      return;
    }
    if (command.kind == PlayScript::Command::Kind::Settle) {
      settle_.emplace(command, dt);
      RunFrame(dt);
      return;
    }
    if (frames > 0) {
      framesLeft_ = frames - 1;
      engine::Engine::Current().RunFrame(dt);
      return;
    }
  }
  // Watched to its end screen a frame a page frame, as a headless run watches it.
  if (PlayScript::EndingUnderWay() && endingFrames_ < static_cast<long>(std::ceil(PlayScript::kLongestEnding / dt))) {
    ++endingFrames_;
    engine::Engine::Current().RunFrame(dt);
    return;
  }
  reported_ = true;
  PlayScript::Summary summary = PlayScript::Observe();
  summary.settlesRunOut = settlesRunOut_;
  if (report_) report_(summary);
  engine::Engine::Current().RunFrame(dt);
}
