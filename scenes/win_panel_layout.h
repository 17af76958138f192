#pragma once

namespace engine {
class Node;
}
class WinPanel;

// Builds the win screen under `parent` (a full-screen UI node on the 1080 x 1920 reference
// canvas) and wires every field of its WinPanel: a card under a "LEVEL COMPLETE!" ribbon, a
// small board with the "Container" for the still preview of the level just won, the coin award,
// the video button and Next. The screen starts hidden; the win sequence fills Container and
// shows it.
class WinPanelLayout {
 public:
  static WinPanel* Build(engine::Node* parent);

  // How far above the middle of the screen the level preview's origin sits.
  static constexpr float kPreviewY = 112;

 private:
  static void BuildCard(engine::Node* root);
  static void BuildTitle(engine::Node* root);
  static void BuildPreview(engine::Node* root);
  static void BuildAward(WinPanel& panel, engine::Node* root);
  static void BuildVideoButton(WinPanel& panel, engine::Node* root);
  static void BuildNextButton(WinPanel& panel, engine::Node* root);
  static void BuildBlock(WinPanel& panel, engine::Node* root);
};
