#pragma once

#include "data/static_property.h"
#include "engine/core/state_field.h"

// The player's switches (music, sound effects, vibration), the graphics quality level and the
// device profile taken once per process. Values live in the preference store and every write
// saves at once; the music and sound switches also act on the audio manager the moment they are
// written, and are cached after their first read so the audio path never waits on the store.
class SettingData {
  // What Init took of the device and what the switches read from the store, for this run.
  struct Session {
    int resW = 0;
    int resH = 0;
    bool inited = false;
    int musicEnable = -1;  // -1: not read from the store yet
    int soundEnable = -1;
    bool isLowMermory = false;
  };
  static Session& S();

  static bool ReadMusicEnable();
  static void WriteMusicEnable(bool on);
  static bool ReadSoundEnable();
  static void WriteSoundEnable(bool on);
  static bool ReadVibrateEnable();
  static void WriteVibrateEnable(bool on);
  static int ReadGraphicQualityLevel();
  static void WriteGraphicQualityLevel(int level);

 public:
  // The switches' keys in the preference store.
  static constexpr const char* kMusicKey = "MusicEnable";
  static constexpr const char* kSoundKey = "SoundEnable";
  static constexpr const char* kVibrateKey = "VibrateEnable";

  // Devices with less system memory than this (in MB) get the low quality level by default.
  static constexpr int kLowMemoryLimitMegabytes = 4199;

  // Applies the stored settings and takes the device profile; only the first call in a run of the
  // game (an engine) does anything.
  static void Init();

  static inline StaticProperty<bool, &ReadMusicEnable, &WriteMusicEnable> MusicEnable;
  static inline StaticProperty<bool, &ReadSoundEnable, &WriteSoundEnable> SoundEnable;
  static inline StaticProperty<bool, &ReadVibrateEnable, &WriteVibrateEnable> VibrateEnable;
  static inline StaticProperty<int, &ReadGraphicQualityLevel, &WriteGraphicQualityLevel> GraphicQualityLevel;
  // Set by Init from the device's memory size.
  static inline engine::StateField<Session, bool, &Session::isLowMermory> isLowMermory;
};
