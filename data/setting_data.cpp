#include "data/setting_data.h"

#include <cmath>

#include "audio/audio_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/device/system_info.h"
#include "engine/render/quality_settings.h"
#include "engine/store/prefs.h"

namespace {

constexpr const char* kMusicKey = "MusicEnable";
constexpr const char* kSoundKey = "SoundEnable";
constexpr const char* kVibrateKey = "VibrateEnable";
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

bool SettingData::ReadMusicEnable() {
  if (_musicEnable < 0) _musicEnable = ReadSwitch(kMusicKey);
  return _musicEnable > 0;
}

// The music keeps playing when switched off, only silent, so switching it back on does not
// restart the tune.
void SettingData::WriteMusicEnable(bool on) {
  _musicEnable = on ? 1 : 0;
  AudioManager::Instance()->SetBgMusicVolume(on ? 1.0f : 0.0f);
  Store(kMusicKey, _musicEnable);
}

bool SettingData::ReadSoundEnable() {
  if (_soundEnable < 0) _soundEnable = ReadSwitch(kSoundKey);
  return _soundEnable > 0;
}

// The manager applies the volume to the sounds already playing too, so a muted effect stops
// being heard at once.
void SettingData::WriteSoundEnable(bool on) {
  _soundEnable = on ? 1 : 0;
  AudioManager::Instance()->SetSoundVolume(on ? 1.0f : 0.0f);
  Store(kSoundKey, _soundEnable);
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
  if (_resW <= 0 || _resH <= 0) return;
  if (level == kLowQualityLevel)
    engine::Screen::SetResolution(Scaled(_resW), Scaled(_resH), true);
  else
    engine::Screen::SetResolution(_resW, _resH, true);
}

void SettingData::Init() {
  if (_inited) return;
  // Reading and writing back applies each switch to the audio manager (creating it).
  WriteSoundEnable(ReadSoundEnable());
  WriteMusicEnable(ReadMusicEnable());
  // Taken before the quality level may reduce the resolution, so the reduction is always from
  // the size the screen had at start-up.
  _resW = engine::Screen::Width();
  _resH = engine::Screen::Height();
  _fullScreenAtInit = engine::Screen::FullScreen();
  _qualityAtInit = engine::QualitySettings::GetQualityLevel();
  isLowMermory = engine::SystemInfo::SystemMemorySize() < kLowMemoryLimitMegabytes;
  WriteGraphicQualityLevel(ReadGraphicQualityLevel());
  _inited = true;
}

void SettingData::ResetForTesting() {
  // Init and the quality switch change the process's quality level and screen size; a fresh
  // launch must find them as Init found them.
  if (_inited) {
    engine::QualitySettings::SetQualityLevel(_qualityAtInit);
    engine::Screen::SetResolution(_resW, _resH, _fullScreenAtInit);
  }
  _resW = 0;
  _resH = 0;
  isLowMermory = false;
  _inited = false;
  _musicEnable = -1;
  _soundEnable = -1;
}
