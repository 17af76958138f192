#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/wav_decoder.h"

namespace engine {

// Reads Ogg Vorbis files, mono or stereo, into the same 16-bit PCM as a WAV gives: long clips
// such as the music ship compressed and are decoded when first played.
class OggDecoder {
 public:
  // True when the bytes start like an Ogg stream, whatever the codec inside.
  static bool LooksLikeOgg(std::string_view bytes);

  // The decoded samples, or none with `error` saying why the bytes were refused.
  static std::optional<WavDecoder::Pcm> Decode(std::string_view bytes, std::string& error);

  // What the headers say, read without decoding any audio: the rate, the channels and the
  // number of frames (from the last page's position).
  struct Format {
    int sampleRate = 0;
    int channels = 0;
    size_t frames = 0;
  };
  static std::optional<Format> ReadFormat(std::string_view bytes, std::string& error);
};

}  // namespace engine
