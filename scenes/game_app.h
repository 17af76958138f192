#pragma once

namespace engine {
class Engine;
}

// What the game needs from a fresh engine: its systems (input, UI events, physics, tweens), the
// loaders of its content, its effect templates and its scenes. The desktop app and the tests
// set up an engine the same way through here.
class GameApp {
 public:
  // The game's state of a run (the unsaved player fields, the settings cache, the clock switch,
  // the ad host's choice, what the start-up prepares once) lives in the engine's state and ends
  // with it, so a new engine is a fresh run of the game with nothing to put back.
  static void Install(engine::Engine& engine);
  // Board holes are found by taps and by the cover test only; they never touch anything.
  static void ApplyPhysicsSettings();
};
