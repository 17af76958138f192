#include "tools/sound_synth/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/sound_synth/clip_file.h"

namespace synth {
namespace {

// Appends little-endian whatever the host's byte order, as RIFF requires.
void PutLittleEndian(std::vector<char>& bytes, uint32_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<char>& bytes, const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }

int16_t ToPcm16(float sample) { return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)); }

}  // namespace

bool WavWriter::Write(const std::string& path, const AudioBuffer& buffer) {
  const uint32_t channels = static_cast<uint32_t>(buffer.ChannelCount());
  const uint32_t blockAlign = channels * 2;
  const uint32_t dataSize = static_cast<uint32_t>(buffer.FrameCount()) * blockAlign;

  std::vector<char> bytes;
  bytes.reserve(44 + dataSize);
  PutTag(bytes, "RIFF");
  PutLittleEndian(bytes, 36 + dataSize, 4);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutLittleEndian(bytes, 16, 4);
  PutLittleEndian(bytes, 1, 2);  // integer PCM
  PutLittleEndian(bytes, channels, 2);
  PutLittleEndian(bytes, AudioBuffer::kSampleRate, 4);
  PutLittleEndian(bytes, AudioBuffer::kSampleRate * blockAlign, 4);
  PutLittleEndian(bytes, blockAlign, 2);
  PutLittleEndian(bytes, 16, 2);
  PutTag(bytes, "data");
  PutLittleEndian(bytes, dataSize, 4);
  for (size_t frame = 0; frame < buffer.FrameCount(); ++frame)
    for (int c = 0; c < buffer.ChannelCount(); ++c)
      PutLittleEndian(bytes, static_cast<uint16_t>(ToPcm16(buffer.Channel(c)[frame])), 2);

  return ClipFile::Replace(path, bytes);
}

}  // namespace synth
