#pragma once

namespace engine {

// A part of the engine that the frame loop drives (physics, input, tweens, audio, renderer).
// Systems are called in the order they were added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Start of the frame, after the clocks and the dispatch queue: take input, and so on.
  virtual void BeginFrame() {}
  // One fixed step of `dt` seconds of game time, after the components' FixedUpdate.
  virtual void FixedStep(float dt) {}
  // After Update and the timed sequences, before LateUpdate.
  virtual void AfterUpdate() {}
  // After LateUpdate and the end-of-frame destruction: draw.
  virtual void EndFrame() {}
  // Before the active scene is torn down for a load.
  virtual void BeforeSceneUnload() {}
  // The game is suspended (true) or back (false); see Engine::SetApplicationPaused.
  virtual void OnApplicationPause(bool paused) {}
};

}  // namespace engine
