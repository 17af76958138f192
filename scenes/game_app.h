#pragma once

namespace engine {
class Engine;
}

// What the game needs from a fresh engine: its systems (input, UI events, physics, tweens), the
// loaders of its content, its effect templates and its scenes. The desktop app and the tests
// set up an engine the same way through here.
class GameApp {
 public:
  static void Install(engine::Engine& engine);
  // Puts the process-wide game state (the unsaved player fields, the settings cache with the
  // quality level and screen size it applied, the clock, the ad stand-in, what the start-up scene
  // prepares once: culture, single touch, the ad service flag) back as a fresh process has it, for
  // a process that plays more than one game: the tests and the level tools.
  static void ResetProcessState();
  // Board holes are found by taps and by the cover test only; they never touch anything.
  static void ApplyPhysicsSettings();
};
