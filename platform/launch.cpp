#include "platform/launch.h"

#include <optional>

#include "audio/audio_manager.h"
#include "data/game_data.h"
#include "data/game_timer.h"
#include "data/setting_data.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/device/culture_info.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "platform/sdk_util.h"

namespace {
constexpr int kGameScene = 1;
constexpr int kFrameRate = 60;
}  // namespace

void Launch::Start() { StartCoroutine(StartSequence()); }

engine::Routine Launch::StartSequence() {
  SettingData::Init();
  engine::Time::SetTargetFrameRate(kFrameRate);
  if (Bar) Bar->SetFillAmount(0);
  if (!_sdkEnabled) {
    // Must come before InitSDK: the login report sent from its callback reads the IsNewUser value
    // decided here.
    PrepareProcess();
    InitSDK();
    while (!_sdkEnabled) co_await engine::WaitForFixedUpdate{};
  }
  // With no bar there is no tween to wait for, so the game scene opens at once.
  if (!Bar) {
    LoadMenu();
    co_return;
  }
  // The tween may finish after this component is gone, so its callback checks the reference before
  // using it.
  engine::Ref<Launch> self(this);
  engine::Tweens::Fill(Bar.Get(), 1.0f, kLoadingSeconds).OnComplete([self] {
    if (self) self->LoadMenu();
  });
}

// Once per run: every later number and date text reads the same on any device, one finger
// plays, and a first run is told from a return.
void Launch::PrepareProcess() {
  engine::CultureInfo::SetCurrentCulture(engine::CultureInfo("en-US"));
  engine::Input::multiTouchEnabled = false;
  // Zero means no first entry is on record; stamping the time makes later checks take the
  // returning branch.
  if (GameData::FirstEnterGameTime != 0) {
    GameData::IsNewUser = false;
  } else {
    GameData::IsNewUser = true;
    GameData::FirstEnterGameTime = GameTimer::From1970Timestamp();
  }
}

void Launch::InitSDK() {
  SDKUtil::Instance()->InitIDFA(
      [](const std::optional<std::string>& identifier) { OnAdServiceStarted(identifier.value_or("")); });
}

void Launch::OnAdServiceStarted(const std::string&) {
  _sdkEnabled = true;
  SDKUtil::Instance()->InitAd();
  StatsParams login;
  login.Add("FirstBegin", GameData::IsNewUser);
  login.Add("LogType", "app");
  login.Add("IsNew", GameData::IsNewUser);
  SDKUtil::Instance()->SendStatsEvt("Start_Login", login);
}

void Launch::LoadMenu() {
  engine::Engine::Current().LoadScene(kGameScene);
  AudioManager::Instance()->PlayBgMusic("Audio/Music", true, true, true);
}
