#pragma once

namespace engine {
class Node;
}
class TimeoutPanel;

// Builds the time-out screen under `parent` (a full-screen UI node on the 1080 x 1920 reference
// canvas) and wires its TimeoutPanel: a card under a "TIME'S UP!" ribbon, the stopped clock, a
// line that says what the two ways on are, the revive button with its video badge and Replay.
// The screen starts hidden; the time-out sequence shows it.
class TimeoutPanelLayout {
 public:
  static TimeoutPanel* Build(engine::Node* parent);

 private:
  static void BuildCard(engine::Node* root);
  static void BuildClock(engine::Node* root);
  static void BuildReviveButton(TimeoutPanel& panel, engine::Node* root);
  static void BuildReplayButton(TimeoutPanel& panel, engine::Node* root);
};
