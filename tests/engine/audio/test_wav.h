#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace testing_support {

// Sounds made inside tests: WAV file bytes to decode, and clips of an exact length to play.
class TestWav {
 public:
  // A canonical 16-bit PCM file: RIFF header, "fmt " chunk at byte 12, "data" chunk at byte 36.
  static std::string Bytes(int sampleRate, int channels, const std::vector<int16_t>& samples);
  // A mono clip of `seconds` at 8 kHz (a ramp, so every sample differs).
  static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds);
};

}  // namespace testing_support
