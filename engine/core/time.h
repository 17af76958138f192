#pragma once

namespace engine {

// The clocks of the frame loop, read by game code through Time::...
struct Clocks {
  float deltaTime = 0;  // scaled frame time
  float unscaledDeltaTime = 0;
  double time = 0;  // scaled time since start-up
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  float timeScale = 1;
  float fixedDeltaTime = 1.0f / 50.0f;
  float fixedAccumulator = 0;
  bool inFixedStep = false;
  long frameCount = 0;  // the frame running now, or the last one between frames
  long fixedStepCount = 0;
  int targetFrameRate = 60;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long stall counts as this much game time
};

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static double TimeSinceStart();
  static double UnscaledTime();
  static double RealtimeSinceStartup();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static long FrameCount();
  static long FixedStepCount();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
