#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class AudioClip;

// Turns a clip into the sample rate and channel count of an output device, played `pitch` times
// as fast, for backends whose mixer cannot change speed or rate by itself.
class PcmResampler {
 public:
  // Interleaved frames lasting the clip's length / pitch at `outRate`. Linear interpolation:
  // short effects pitched by a few semitones sound clean with it, and it costs one pass.
  static std::vector<int16_t> Convert(const AudioClip& clip, int outRate, int outChannels, float pitch);
};

}  // namespace engine
