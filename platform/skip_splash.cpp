#include "platform/skip_splash.h"

#include "engine/device/background_tasks.h"
#include "engine/device/splash_screen.h"

void SkipSplash::BeforeSplashScreen() { engine::BackgroundTasks::Run(&SkipSplash::AsyncSkip); }

void SkipSplash::AsyncSkip() { engine::SplashScreen::Stop(engine::SplashScreen::StopBehavior::StopImmediate); }
