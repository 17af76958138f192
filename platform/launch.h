#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
}

// The controller of the start-up scene. The first time in a process it prepares settings, the
// culture and input, recognises a first run, starts the ad service and reports the start; every
// time, it fills the loading bar over three seconds and then opens the game scene with its music.
class Launch : public engine::Component {
 public:
  static inline bool _sdkEnabled = false;  // the ad service has been started in this process
  engine::Ref<engine::Image> Bar;          // the loading bar's fill

  static constexpr float kLoadingSeconds = 3.0f;

  void Start() override;
  void InitSDK();
  void LoadMenu();
  // Undoes the once-per-process preparation (the ad service flag, the culture, single touch) for
  // a process that plays more than one game, so the next start-up prepares afresh.
  static void ResetProcessState();

 private:
  engine::Routine StartSequence();
  static void PrepareProcess();
  static void OnAdServiceStarted(const std::string& identifier);
};
