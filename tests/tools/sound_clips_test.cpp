// The clips the build renders into content/Audio, checked for what a player would hear as a fault:
// a missing or malformed file, a wrong length, clipping, a click at either edge, DC offset, and a
// seam where the music loop wraps round. Long clips ship as Ogg Vorbis and are checked as decoded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/audio/test_ogg.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"

using testing_support::TestOgg;

namespace {

const std::string kAudioDir = BOLTFALL_BINARY_DIR "/content/Audio/";
constexpr double kFullScale = 32768.0;
constexpr int kFormatPcm = 1;
constexpr int kFormatVorbis = -1;  // no RIFF code: the clip is an Ogg Vorbis stream

struct ClipSpec {
  const char* name;
  double minSeconds;
  double maxSeconds;
  bool music;
  bool ogg;  // shipped compressed

  std::string File() const { return kAudioDir + name + (ogg ? ".ogg" : ".wav"); }
};

// Every clip the game plays, by the name it asks for ("Audio/" + name).
const ClipSpec kClips[] = {
    {"Button", 0.06, 0.12, false, false},      {"Place", 0.2, 0.35, false, false},
    {"GetItem", 0.3, 0.5, false, false},       {"BoltExplosion", 0.3, 0.5, false, false},
    {"BombExplosion", 0.8, 1.2, false, false}, {"Confetti", 1.5, 2.5, false, false},
    {"Lose", 1.0, 1.5, false, false},          {"GetReward", 0.8, 1.5, false, false},
    {"Refused", 0.15, 0.3, false, false},      {"Tick", 0.05, 0.1, false, false},
    {"Music", 20.0, 40.0, true, true},
};

const ClipSpec& MusicSpec() { return kClips[std::size(kClips) - 1]; }

void PrintTo(const ClipSpec& clip, std::ostream* out) { *out << clip.name; }

std::vector<ClipSpec> Effects() {
  std::vector<ClipSpec> effects;
  for (const ClipSpec& clip : kClips)
    if (!clip.music) effects.push_back(clip);
  return effects;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t LittleEndian(const std::string& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// A 16-bit PCM WAV file, split into channels of samples scaled to [-1, 1).
struct Wav {
  int format = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<std::vector<double>> channels;

  size_t Frames() const { return channels.empty() ? 0 : channels.front().size(); }
  double Seconds() const { return sampleRate == 0 ? 0.0 : static_cast<double>(Frames()) / sampleRate; }
};

// Walks the RIFF chunks (skipping any it does not know); none when the file is not a RIFF/WAVE
// file with a "fmt " chunk before a complete "data" chunk.
std::optional<Wav> ReadWav(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return std::nullopt;
  Wav wav;
  int channelCount = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string tag = bytes.substr(at, 4);
    const size_t size = LittleEndian(bytes, at + 4, 4);
    const size_t body = at + 8;
    if (body + size > bytes.size()) return std::nullopt;
    if (tag == "fmt " && size >= 16) {
      wav.format = static_cast<int>(LittleEndian(bytes, body, 2));
      channelCount = static_cast<int>(LittleEndian(bytes, body + 2, 2));
      wav.sampleRate = static_cast<int>(LittleEndian(bytes, body + 4, 4));
      wav.bitsPerSample = static_cast<int>(LittleEndian(bytes, body + 14, 2));
    } else if (tag == "data") {
      if (channelCount <= 0 || wav.bitsPerSample != 16) return std::nullopt;
      wav.channels.assign(channelCount, {});
      for (size_t i = 0; i + 2 <= size; i += 2) {
        const auto sample = static_cast<int16_t>(LittleEndian(bytes, body + i, 2));
        wav.channels[(i / 2) % channelCount].push_back(sample / kFullScale);
      }
      return wav;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

// An Ogg Vorbis file as the game decodes it, in the same form as a WAV.
std::optional<Wav> ReadOgg(const std::string& path) {
  std::string error;
  const auto pcm = engine::OggDecoder::Decode(ReadBytes(path), error);
  if (!pcm) return std::nullopt;
  Wav wav;
  wav.format = kFormatVorbis;
  wav.sampleRate = pcm->sampleRate;
  wav.bitsPerSample = 16;
  wav.channels.assign(pcm->channels, {});
  for (size_t i = 0; i < pcm->samples.size(); ++i)
    wav.channels[i % pcm->channels].push_back(pcm->samples[i] / kFullScale);
  return wav;
}

std::optional<Wav> ReadClip(const ClipSpec& clip) { return clip.ogg ? ReadOgg(clip.File()) : ReadWav(clip.File()); }

double Peak(const std::vector<double>& samples, size_t from, size_t to) {
  double peak = 0.0;
  for (size_t i = from; i < to && i < samples.size(); ++i) peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

double Rms(const std::vector<double>& samples) {
  double sum = 0.0;
  for (double s : samples) sum += s * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

double LoudestWindowRms(const std::vector<double>& samples, size_t window) {
  double best = 0.0;
  for (size_t from = 0; from < samples.size(); from += window / 4) {
    const size_t to = std::min(samples.size(), from + window);
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += samples[i] * samples[i];
    best = std::max(best, std::sqrt(sum / static_cast<double>(window)));
  }
  return best;
}

// Root mean square of the n-th difference (1: sample to sample change, 2: change of slope).
double RmsDifference(const std::vector<double>& x, int order) {
  double sum = 0.0;
  size_t count = 0;
  for (size_t i = static_cast<size_t>(order); i < x.size(); ++i, ++count) {
    const double d = order == 1 ? x[i] - x[i - 1] : x[i] - 2.0 * x[i - 1] + x[i - 2];
    sum += d * d;
  }
  return std::sqrt(sum / static_cast<double>(count));
}

class SoundClipTest : public ::testing::TestWithParam<ClipSpec> {
 protected:
  void SetUp() override {
    const std::string path = GetParam().File();
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " was not generated (build boltfall_sounds)";
    auto read = ReadClip(GetParam());
    ASSERT_TRUE(read.has_value()) << path << " is not a well-formed 16-bit WAV or Ogg Vorbis file";
    wav = std::move(*read);
  }

  Wav wav;
  engine::Engine engine_;  // the game's loader keeps its clips in the engine
};

TEST_P(SoundClipTest, IsCdQualityPcmOfTheIntendedLength) {
  EXPECT_EQ(wav.format, GetParam().ogg ? kFormatVorbis : kFormatPcm);
  EXPECT_EQ(wav.sampleRate, 44100);
  EXPECT_EQ(wav.bitsPerSample, 16);
  EXPECT_EQ(wav.channels.size(), GetParam().music ? 2u : 1u);
  EXPECT_GE(wav.Seconds(), GetParam().minSeconds);
  EXPECT_LE(wav.Seconds(), GetParam().maxSeconds);
}

TEST_P(SoundClipTest, IsAudibleWithHeadroomAndNeverClips) {
  for (const std::vector<double>& channel : wav.channels) {
    double sum = 0.0;
    for (double s : channel) sum += s;
    EXPECT_LT(Peak(channel, 0, channel.size()), std::pow(10.0, -1.0 / 20.0)) << "less than 1 dB of headroom";
    EXPECT_GT(Rms(channel), std::pow(10.0, -36.0 / 20.0)) << "too quiet to hear";
    EXPECT_LT(std::fabs(sum / static_cast<double>(channel.size())), 0.002) << "DC offset";
  }
}

TEST_P(SoundClipTest, LoadsThroughTheGamesOwnLoader) {
  auto clip = engine::AudioClip::Load(std::string("Audio/") + GetParam().name);
  ASSERT_TRUE(clip) << "the content folders the resources search do not hold it";
  EXPECT_NEAR(clip->Length(), wav.Seconds(), 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Clips, SoundClipTest, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

// A one-shot has no neighbour to run into: it must start and end at rest. (The music loop joins
// itself instead, see MusicLoopJoinsSeamlessly.)
using EffectClipTest = SoundClipTest;

TEST_P(EffectClipTest, StartsAndEndsInSilence) {
  const std::vector<double>& samples = wav.channels.front();
  const size_t halfMs = 22, fiveMs = 220;
  EXPECT_LT(std::fabs(samples.front()), 0.002);
  EXPECT_LT(std::fabs(samples.back()), 0.002);
  // A sound may start sharply, but not as a step out of nothing (a click).
  EXPECT_LT(Peak(samples, 0, halfMs), 0.1) << "first half millisecond";
  EXPECT_LT(Peak(samples, samples.size() - fiveMs, samples.size()), 0.01) << "last five milliseconds";
}

TEST_P(EffectClipTest, SitsAboveTheMusic) {
  const auto music = ReadClip(MusicSpec());
  ASSERT_TRUE(music.has_value());
  // Compared by loudness while sounding (the clip's loudest 50 ms against the music's average),
  // so a short click is judged by its click and not by its silence.
  const double musicRms =
      std::sqrt(0.5 * (std::pow(Rms(music->channels[0]), 2) + std::pow(Rms(music->channels[1]), 2)));
  EXPECT_GT(LoudestWindowRms(wav.channels.front(), 2205), musicRms * 1.4)
      << "an effect drowned by the background loop is not heard";
}

INSTANTIATE_TEST_SUITE_P(Clips, EffectClipTest, ::testing::ValuesIn(Effects()),
                         [](const auto& info) { return std::string(info.param.name); });

// The game names its cues as string literals ("Audio/Place"); a new one without a clip here would
// only ever show up as a warning in a player's log.
TEST(SoundClips, EveryCueTheGameCodeNamesIsRendered) {
  const std::filesystem::path root = BOLTFALL_TESTS_DIR "/..";
  const std::regex cue("\"Audio/([A-Za-z0-9_]+)\"");
  size_t scanned = 0;
  for (const char* folder : {"game", "data", "screens", "audio", "platform", "scenes", "app"}) {
    if (!std::filesystem::is_directory(root / folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      ++scanned;
      const std::string text = ReadBytes(entry.path().string());
      for (std::sregex_iterator it(text.begin(), text.end(), cue), end; it != end; ++it)
        EXPECT_TRUE(std::filesystem::exists(kAudioDir + (*it)[1].str() + ".wav") ||
                    std::filesystem::exists(kAudioDir + (*it)[1].str() + ".ogg"))
            << entry.path() << " plays Audio/" << (*it)[1] << ", which is not rendered";
    }
  }
  EXPECT_GT(scanned, 0u) << "no game sources found under " << root;
}

TEST(MusicLoop, MusicLoopJoinsSeamlessly) {
  const auto wav = ReadClip(MusicSpec());
  ASSERT_TRUE(wav.has_value());
  for (const std::vector<double>& x : wav->channels) {
    const size_t n = x.size();
    ASSERT_GT(n, 3u);
    // Played as a loop, the last sample is followed by the first: that step, and the change of
    // slope across it, must look like any other in the music.
    const double jump = x[0] - x[n - 1];
    const double kinkBefore = x[0] - 2.0 * x[n - 1] + x[n - 2];
    const double kinkAfter = x[1] - 2.0 * x[0] + x[n - 1];
    EXPECT_LT(std::fabs(jump), 3.0 * RmsDifference(x, 1));
    EXPECT_LT(std::fabs(kinkBefore), 3.0 * RmsDifference(x, 2));
    EXPECT_LT(std::fabs(kinkAfter), 3.0 * RmsDifference(x, 2));
  }
}

// The music is the bulk of the game's sound: it ships compressed, alone under its name, and the
// stream's own framing gives back every rendered frame, so the loop keeps its length.
TEST(MusicLoop, ShipsAsOggVorbisOfTheRenderedLength) {
  const std::string bytes = ReadBytes(MusicSpec().File());
  ASSERT_FALSE(bytes.empty()) << MusicSpec().File();
  EXPECT_TRUE(engine::OggDecoder::LooksLikeOgg(bytes));
  EXPECT_FALSE(std::filesystem::exists(kAudioDir + "Music.wav")) << "a stale PCM copy would ship beside it";
  EXPECT_LT(bytes.size(), 1000000u) << "no smaller than PCM would be";
  // 16 bars of 4 beats at 105 bpm.
  const int64_t renderedFrames = 16 * 4 * 60 * 44100 / 105;
  EXPECT_EQ(TestOgg::LastGranule(bytes), renderedFrames);
  const auto music = ReadClip(MusicSpec());
  ASSERT_TRUE(music.has_value());
  EXPECT_EQ(music->sampleRate, 44100);
  EXPECT_EQ(static_cast<int64_t>(music->Frames()), renderedFrames);
}

TEST(MusicLoop, TheGameFindsTheMusicAsOgg) {
  engine::Engine engine;
  const std::string file = engine::Resources::FindFile("Audio/Music", {".ogg", ".wav"});
  EXPECT_EQ(std::filesystem::path(file).extension(), ".ogg") << file;
  auto clip = engine::AudioClip::Load("Audio/Music");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(static_cast<int64_t>(clip->FrameCount()), TestOgg::LastGranule(ReadBytes(MusicSpec().File())));
}

TEST(SoundSynth, RendersTheSameBytesEveryTime) {
  const std::string synth = BOLTFALL_BINARY_DIR "/tools/sound_synth/boltfall_sound_synth";
  // Of this process alone, so two runs of the suite on one build never write into each other.
  const std::string again = BOLTFALL_BINARY_DIR "/tools/sound_synth/rerendered-" + std::to_string(getpid());
  std::filesystem::remove_all(again);
  // The clips built from random noise and random timings: fixed seeds must make them repeatable;
  // and the encoder of the compressed music must not stamp anything of its own into the stream.
  const std::string command = "\"" + synth + "\" \"" + again + "\" Confetti GetReward Music > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (const ClipSpec& clip : kClips) {
    const std::string name = clip.name;
    if (name != "Confetti" && name != "GetReward" && name != "Music") continue;
    const std::string first = ReadBytes(clip.File());
    EXPECT_FALSE(first.empty()) << name;
    const std::string file = std::filesystem::path(clip.File()).filename().string();
    EXPECT_TRUE(first == ReadBytes(again + "/" + file)) << name << " differs between renders";
  }
  std::filesystem::remove_all(again);
}

}  // namespace
