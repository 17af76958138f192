#include "data/setting_data.h"

#include <gtest/gtest.h>

#include <optional>

#include "audio/audio_manager.h"
#include "audio/audio_manager_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/device/system_info.h"
#include "engine/render/quality_settings.h"
#include "engine/store/preference_store.h"
#include "engine/store/prefs.h"

namespace {

using engine::Prefs;
using engine::QualitySettings;
using engine::Screen;
using engine::SystemInfo;
using engine::Time;

// In megabytes, well above the step between 4198 and 4199 that the table below pins down, so a
// test that names no memory size of its own starts as a strong device.
constexpr int kPlentyOfMemory = 8192;
// The engine's own level before the settings choose one; neither the low level nor the top.
constexpr int kEngineLevel = 1;

// Each test is a fresh launch of the game on a phone with a 1080 x 2400 screen.
class SettingDataTest : public testing_support::AudioManagerFixture {
 protected:
  SettingDataTest() { OnThePhone(); }

  // A launch after the player quit: the store keeps what was saved, the rest starts afresh.
  void Relaunch() {
    AudioManagerFixture::Relaunch();
    OnThePhone();
  }
  static void OnThePhone() {
    SystemInfo::OverrideSystemMemorySize(kPlentyOfMemory);
    Screen::SetResolution(1080, 2400, false);
    QualitySettings::SetQualityLevel(kEngineLevel);
    Time::SetTargetFrameRate(30);  // so that Init's 60 shows
  }

  // Gives nullopt for an absent key, so a test can tell a setting that was not written from one
  // stored as 0.
  static std::optional<int> Stored(const char* key) {
    if (!Prefs::HasKey(key)) return std::nullopt;
    return Prefs::GetInt(key);
  }
};

// With an empty store all three switches read as on. Init then stores 1 for sound and music, while
// vibration keeps its default without a key.
TEST_F(SettingDataTest, FirstLaunchWritesBackSoundAndMusicOnly) {
  SettingData::Init();

  EXPECT_EQ(Stored("SoundEnable"), 1);
  EXPECT_EQ(Stored("MusicEnable"), 1);
  EXPECT_EQ(Stored("VibrateEnable"), std::nullopt) << "vibration is stored only once the player changes it";
  EXPECT_TRUE(SettingData::MusicEnable);
  EXPECT_TRUE(SettingData::SoundEnable);
  EXPECT_TRUE(SettingData::VibrateEnable);
  EXPECT_FLOAT_EQ(AudioManager::Instance()->SoundVolume(), 1.0f);
  EXPECT_FLOAT_EQ(AudioManager::Instance()->BgMusicVolume(), 1.0f);
}

// The keys go in before Init, which turns a stored 0 into volume 0 on both channels and leaves the
// switches reading false.
TEST_F(SettingDataTest, StoredSwitchesAreAppliedToTheAudioAtInit) {
  Prefs::SetInt("MusicEnable", 0);
  Prefs::SetInt("SoundEnable", 0);
  SettingData::Init();
  EXPECT_FLOAT_EQ(AudioManager::Instance()->BgMusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(AudioManager::Instance()->SoundVolume(), 0.0f);
  EXPECT_FALSE(SettingData::MusicEnable);
  EXPECT_FALSE(SettingData::SoundEnable);
}

TEST_F(SettingDataTest, QualityLevelAndResolutionByMemoryAndStoredLevel) {
  struct Case {
    int memoryMegabytes;
    std::optional<int> storedLevel;
    int screenW, screenH;
    bool lowMemory;
    int level;
    int resW, resH;
  };
  const Case cases[] = {
      {4198, std::nullopt, 1080, 2400, true, 0, 810, 1800},
      {4199, std::nullopt, 1080, 2400, false, kEngineLevel, 1080, 2400},
      {4198, 2, 1080, 2400, true, 2, 1080, 2400},            // a stored level wins on a weak device
      {4199, 0, 1080, 2400, false, 0, 810, 1800},            // and on a strong one
      {1024, std::nullopt, 1081, 2401, true, 0, 810, 1800},  // three quarters, rounded down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.memoryMegabytes << " MB, stored " << c.storedLevel.value_or(-1));
    Relaunch();
    Prefs::DeleteKey("GraphicQualityLevel");
    if (c.storedLevel) Prefs::SetInt("GraphicQualityLevel", *c.storedLevel);
    SystemInfo::OverrideSystemMemorySize(c.memoryMegabytes);
    Screen::SetResolution(c.screenW, c.screenH, false);
    QualitySettings::SetQualityLevel(kEngineLevel);
    Time::SetTargetFrameRate(30);

    SettingData::Init();

    EXPECT_EQ(SettingData::isLowMermory, c.lowMemory);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
    EXPECT_EQ(Stored("GraphicQualityLevel"), c.level);
    EXPECT_EQ(Screen::Width(), c.resW);
    EXPECT_EQ(Screen::Height(), c.resH);
    EXPECT_TRUE(Screen::FullScreen());
    EXPECT_EQ(Time::TargetFrameRate(), 60);
  }
}

// The size found at Init, 1080 x 2400, stays the base for later choices. Level 0 gives 810 x 1800
// from it each time; taking three quarters of the current width instead would give 607 at the
// second choice. Level 2 brings the full size back.
TEST_F(SettingDataTest, LowLevelIsAlwaysThreeQuartersOfTheStartUpSize) {
  SystemInfo::OverrideSystemMemorySize(2048);
  SettingData::Init();
  ASSERT_EQ(Screen::Width(), 810);

  // Choosing the low level again must not shrink the already reduced screen once more.
  SettingData::GraphicQualityLevel = 0;
  EXPECT_EQ(Screen::Width(), 810);
  EXPECT_EQ(Screen::Height(), 1800);
  SettingData::GraphicQualityLevel = 2;
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 2400);
  EXPECT_EQ(Stored("GraphicQualityLevel"), 2);
}

// The first Init runs with 8192 MB and an empty store. The second must not read the store, measure
// the memory or touch the screen again.
TEST_F(SettingDataTest, SecondInitChangesNothing) {
  SettingData::Init();
  const int level = QualitySettings::GetQualityLevel();

  // Everything Init reads now says something else.
  Prefs::SetInt("SoundEnable", 0);
  Prefs::SetInt("MusicEnable", 0);
  Prefs::SetInt("GraphicQualityLevel", 0);
  SystemInfo::OverrideSystemMemorySize(512);
  Screen::SetResolution(600, 800, false);
  Time::SetTargetFrameRate(30);

  SettingData::Init();

  // Still the answer for 8192 MB, although the device now reports 512.
  EXPECT_FALSE(SettingData::isLowMermory);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
  EXPECT_EQ(Screen::Width(), 600);
  EXPECT_EQ(Screen::Height(), 800);
  EXPECT_EQ(Time::TargetFrameRate(), 30);
  EXPECT_FLOAT_EQ(AudioManager::Instance()->SoundVolume(), 1.0f);
  EXPECT_FLOAT_EQ(AudioManager::Instance()->BgMusicVolume(), 1.0f);
  EXPECT_EQ(Stored("SoundEnable"), 0) << "nothing was written back";
}

// Init is not called here: the first read of each switch fills its cache, and with no key stored
// that is true. Writing to Prefs directly goes round the cache, so the later reads still say true.
TEST_F(SettingDataTest, MusicAndSoundReadTheStoreOnceThenTheirCache) {
  EXPECT_TRUE(SettingData::MusicEnable);
  EXPECT_TRUE(SettingData::SoundEnable);
  Prefs::SetInt("MusicEnable", 0);
  Prefs::SetInt("SoundEnable", 0);
  EXPECT_TRUE(SettingData::MusicEnable);
  EXPECT_TRUE(SettingData::SoundEnable);

  // Vibration has no cache: it follows the store.
  Prefs::SetInt("VibrateEnable", 0);
  EXPECT_FALSE(SettingData::VibrateEnable);
  Prefs::SetInt("VibrateEnable", 1);
  EXPECT_TRUE(SettingData::VibrateEnable);
}

TEST_F(SettingDataTest, StoredSwitchValuesReadOnWhenPositive) {
  struct Case {
    int stored;
    bool on;
  };
  for (const Case& c : {Case{1, true}, Case{2, true}, Case{0, false}, Case{-1, false}}) {
    Relaunch();
    for (const char* key : {"MusicEnable", "SoundEnable", "VibrateEnable"}) Prefs::SetInt(key, c.stored);
    EXPECT_EQ(static_cast<bool>(SettingData::MusicEnable), c.on) << c.stored;
    EXPECT_EQ(static_cast<bool>(SettingData::SoundEnable), c.on) << c.stored;
    EXPECT_EQ(static_cast<bool>(SettingData::VibrateEnable), c.on) << c.stored;
  }
}

// Assigning a switch changes the volume within the same call, with no frame in between, and stores
// the value as 0 or 1.
TEST_F(SettingDataTest, SwitchWritesActAtOnceAndSave) {
  SettingData::Init();
  SettingData::MusicEnable = false;
  SettingData::SoundEnable = false;
  SettingData::VibrateEnable = false;
  EXPECT_FLOAT_EQ(AudioManager::Instance()->BgMusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(AudioManager::Instance()->SoundVolume(), 0.0f);
  EXPECT_FALSE(SettingData::MusicEnable);
  EXPECT_FALSE(SettingData::SoundEnable);

  // A fresh store over the same file sees every write: each setter saved.
  Prefs::Use(nullptr);
  EXPECT_EQ(Stored("MusicEnable"), 0);
  EXPECT_EQ(Stored("SoundEnable"), 0);
  EXPECT_EQ(Stored("VibrateEnable"), 0);

  SettingData::MusicEnable = true;
  EXPECT_FLOAT_EQ(AudioManager::Instance()->BgMusicVolume(), 1.0f);
  EXPECT_EQ(Stored("MusicEnable"), 1);
}

// The switch works on the volume and leaves the audio source running, so playback time goes on
// while nothing is heard.
TEST_F(SettingDataTest, MusicSwitchSilencesTheTuneWithoutRestartingIt) {
  SettingData::Init();
  Manager().PlayBgMusic("Audio/Tune");
  Advance(0.5f);
  engine::AudioSource* music = Manager().BgmAudioSource();
  ASSERT_TRUE(music->IsPlaying());

  SettingData::MusicEnable = false;
  Advance(0.25f);
  EXPECT_TRUE(music->IsPlaying()) << "muted, not stopped";
  // Read from the backend's voice, to show that the mute reaches what is really played.
  EXPECT_FLOAT_EQ(backend->ActiveVoices().at(0).volume, 0.0f);
  SettingData::MusicEnable = true;
  Step();
  EXPECT_TRUE(music->IsPlaying());
  // 0.5 s before the mute and 0.25 s during it make 0.75 s; a restarted tune would be near zero.
  EXPECT_GT(music->Time(), 0.74f) << "the tune carries on where it was";
  EXPECT_FLOAT_EQ(backend->ActiveVoices().at(0).volume, 1.0f);
}

// The effect was started at full volume, and the switch reaches that running source without
// waiting for a frame.
TEST_F(SettingDataTest, SoundSwitchMutesEffectsAlreadyPlaying) {
  SettingData::Init();
  engine::AudioSource* effect = Manager().PlaySoundEffect("Audio/Second");
  Step();
  ASSERT_TRUE(effect->IsPlaying());
  SettingData::SoundEnable = false;
  EXPECT_FLOAT_EQ(effect->Volume(), 0.0f);
  SettingData::SoundEnable = true;
  EXPECT_FLOAT_EQ(effect->Volume(), 1.0f);
}

// Before Init the level is applied and stored, but the picture is not cut to 810 x 1800 as it
// would be afterwards.
TEST_F(SettingDataTest, QualityWrittenBeforeInitKeepsTheScreenSize) {
  SettingData::GraphicQualityLevel = 0;
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(Stored("GraphicQualityLevel"), 0);
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 2400);
}

}  // namespace
