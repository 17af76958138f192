#pragma once
#include <string>

#include "tools/sound_synth/audio_buffer.h"

namespace synth {

// Writes a buffer as a canonical 16-bit PCM RIFF/WAVE file (one "fmt " and one "data" chunk), the
// form every mixer reads. Samples beyond ±1 are held at full scale rather than wrapped.
class WavWriter {
 public:
  // False, with nothing half-written left behind, when the file cannot be written.
  static bool Write(const std::string& path, const AudioBuffer& buffer);
};

}  // namespace synth
