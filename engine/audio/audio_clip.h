#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/ogg_decoder.h"

namespace engine {

// A sound: interleaved 16-bit samples with their rate and channel count. An Ogg Vorbis clip (the
// music) stays compressed until its samples are first asked for, so a run that never plays it
// (headless, tests, the first frames) neither decodes it nor holds its PCM. Clips are shared
// (sources, caches and the audio backend hold the same one), so they travel as shared_ptr.
class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
  // A clip of Ogg Vorbis `bytes` whose headers gave `format`, decoded on first use.
  AudioClip(std::string name, const OggDecoder::Format& format, std::string bytes);

  // The clip of a resource path such as "Audio/Place" (an .ogg or a .wav under the content
  // folders), or null. A file that is there but gives no clip (empty, unreadable, not a sound file,
  // a folder in its place)
  // is logged, naming the file; a path with nothing at all behind it is left to the caller.
  // While anyone holds a clip, loading the same file again answers that same clip, so clips can be
  // compared by identity.
  static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
  // A clip from the bytes of a WAV (or Ogg Vorbis) file, or null after a log line saying why they
  // were refused.
  static std::shared_ptr<AudioClip> FromWav(const std::string& name, std::string_view bytes);

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  float Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(sampleRate_); }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  // As the headers say until decoded, then what decoding gave (none if the audio was damaged).
  size_t FrameCount() const;
  // Decodes a compressed clip the first time; a damaged one is logged and has no samples.
  const std::vector<int16_t>& Samples() const;
  bool IsDecoded() const { return compressed_.empty(); }

 private:
  static std::shared_ptr<AudioClip> Decode(const std::string& name, const std::string& file, std::string_view bytes);
  static std::optional<std::string> ReadFile(const std::string& name, const std::string& file);
  static void ReportNonFile(const std::string& resourcePath);

  std::string name_;
  int sampleRate_;
  int channels_;
  size_t declaredFrames_ = 0;
  // Decoding on demand changes neither what the clip sounds like nor its identity.
  mutable std::string compressed_;
  mutable std::vector<int16_t> samples_;
};

}  // namespace engine
