#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads RIFF/WAVE files of 16-bit integer PCM, mono or stereo, at any sample rate: the form our
// sound synthesiser writes and every editor exports. Anything else is refused with a reason, so a
// bad asset shows up in the log instead of as noise.
class WavDecoder {
 public:
  struct Pcm {
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved frames
  };

  // The decoded samples, or none with `error` saying why the bytes were refused.
  static std::optional<Pcm> Decode(std::string_view bytes, std::string& error);
};

}  // namespace engine
