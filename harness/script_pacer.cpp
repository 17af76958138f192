#include "harness/script_pacer.h"

#include <random>
#include <vector>

namespace {

bool IsTap(const PlayScript::Command& command) {
  return command.kind == PlayScript::Command::Kind::Tap || command.kind == PlayScript::Command::Kind::TapUi;
}

}  // namespace

PlayScript ScriptPacer::Pace(const PlayScript& script, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<PlayScript::Command> paced;
  bool tapped = false;
  for (const PlayScript::Command& command : script.Commands()) {
    if (IsTap(command) && tapped) {
      PlayScript::Command gap;
      gap.kind = PlayScript::Command::Kind::Wait;
      gap.line = command.line;
      // A raw draw of 2147483648 gives 0.5, and so a gap of 0.75 s.
      const double unit = static_cast<double>(random()) / 4294967296.0;  // [0, 1) from 32 raw bits
      gap.seconds = static_cast<float>(kShortestGap + (kLongestGap - kShortestGap) * unit);
      paced.push_back(gap);
    }
    tapped = tapped || IsTap(command);
    paced.push_back(command);
  }
  return PlayScript(std::move(paced));
}

PlayScript ScriptPacer::After(const PlayScript& script, float seconds) {
  std::vector<PlayScript::Command> paced;
  for (const PlayScript::Command& command : script.Commands()) {
    paced.push_back(command);
    if (!IsTap(command)) continue;
    PlayScript::Command pause;
    pause.kind = PlayScript::Command::Kind::Wait;
    pause.line = command.line;
    pause.seconds = seconds;
    paced.push_back(pause);
  }
  return PlayScript(std::move(paced));
}
