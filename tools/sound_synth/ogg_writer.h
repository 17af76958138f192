#pragma once
#include <string>

#include "tools/sound_synth/audio_buffer.h"

namespace synth {

// Writes a buffer as Ogg Vorbis, for the long clips whose PCM would dominate the game's size. The
// stream's last granule position is the buffer's exact frame count, so a decoder gives back as
// many frames as were rendered and a loop keeps its length. A fixed stream serial number keeps
// the bytes the same from one build to the next.
class OggWriter {
 public:
  // `quality` is Vorbis's own scale, -0.1 (smallest) to 1.0 (best). False, with nothing
  // half-written left behind, when the file cannot be written or the encoder refuses the setup.
  static bool Write(const std::string& path, const AudioBuffer& buffer, float quality);
};

}  // namespace synth
