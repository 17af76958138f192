#include "data/setting_data.h"

#include <cmath>

#include "audio/audio_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/device/system_info.h"
#include "engine/render/quality_settings.h"
#include "engine/store/prefs.h"

namespace {

constexpr const char* kQualityKey = "GraphicQualityLevel";
constexpr int kFrameRate = 60;
// The low quality level also draws at three quarters of the screen size in each direction.
constexpr int kLowQualityLevel = 0;
constexpr float kLowQualityResolutionScale = 0.75f;

void Store(const char* key, int value) {
  engine::Prefs::SetInt(key, value);
  engine::Prefs::Save();
}

// A switch is on when its stored value is above zero; a missing key means on.
int ReadSwitch(const char* key) { return engine::Prefs::GetInt(key, 1); }

int Scaled(int pixels) { return static_cast<int>(std::floor(static_cast<float>(pixels) * kLowQualityResolutionScale)); }

}  // namespace

SettingData::Session& SettingData::S() { return engine::EngineState::Current<Session>(); }

bool SettingData::ReadMusicEnable() {
  if (S().musicEnable < 0) S().musicEnable = ReadSwitch(kMusicKey);
  return S().musicEnable > 0;
}

// The music keeps playing when switched off, only silent, so switching it back on does not
// restart the tune.
void SettingData::WriteMusicEnable(bool on) {
  S().musicEnable = on ? 1 : 0;
  AudioManager::Instance()->SetBgMusicVolume(on ? 1.0f : 0.0f);
  Store(kMusicKey, S().musicEnable);
}

bool SettingData::ReadSoundEnable() {
  if (S().soundEnable < 0) S().soundEnable = ReadSwitch(kSoundKey);
  return S().soundEnable > 0;
}

// The manager applies the volume to the sounds already playing too, so a muted effect stops
// being heard at once.
void SettingData::WriteSoundEnable(bool on) {
  S().soundEnable = on ? 1 : 0;
  AudioManager::Instance()->SetSoundVolume(on ? 1.0f : 0.0f);
  Store(kSoundKey, S().soundEnable);
}

bool SettingData::ReadVibrateEnable() { return ReadSwitch(kVibrateKey) > 0; }
void SettingData::WriteVibrateEnable(bool on) { Store(kVibrateKey, on ? 1 : 0); }

int SettingData::ReadGraphicQualityLevel() {
  const int fallback = isLowMermory ? kLowQualityLevel : engine::QualitySettings::GetQualityLevel();
  return engine::Prefs::GetInt(kQualityKey, fallback);
}

void SettingData::WriteGraphicQualityLevel(int level) {
  engine::QualitySettings::SetQualityLevel(level);
  Store(kQualityKey, level);
  engine::Time::SetTargetFrameRate(kFrameRate);
  // Before Init has taken the screen size there is no size to restore or reduce; resizing to
  // 0 x 0 would leave the game drawing into a single pixel.
  if (S().resW <= 0 || S().resH <= 0) return;
  if (level == kLowQualityLevel)
    engine::Screen::SetResolution(Scaled(S().resW), Scaled(S().resH), true);
  else
    engine::Screen::SetResolution(S().resW, S().resH, true);
}

void SettingData::Init() {
  if (S().inited) return;
  // Reading and writing back applies each switch to the audio manager (creating it).
  WriteSoundEnable(ReadSoundEnable());
  WriteMusicEnable(ReadMusicEnable());
  // Taken before the quality level may reduce the resolution, so the reduction is always from
  // the size the screen had at start-up.
  S().resW = engine::Screen::Width();
  S().resH = engine::Screen::Height();
  isLowMermory = engine::SystemInfo::SystemMemorySize() < kLowMemoryLimitMegabytes;
  WriteGraphicQualityLevel(ReadGraphicQualityLevel());
  S().inited = true;
}
