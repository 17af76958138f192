/*
 * Builds sound input in memory, so that tests need no asset files. Bytes writes a 44-byte header
 * followed by the samples, with the sizes worked out from the arguments, and tests patch that
 * fixed layout by offset. Clip skips the file format and hands its samples straight to an
 * AudioClip.
 */
#include "engine/audio/test_wav.h"

#include <cmath>

namespace testing_support {
namespace {

void PutLittleEndian(std::string& bytes, uint32_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string TestWav::Bytes(int sampleRate, int channels, const std::vector<int16_t>& samples) {
  const auto dataSize = static_cast<uint32_t>(samples.size() * 2);
  const auto blockAlign = static_cast<uint32_t>(channels * 2);
  std::string bytes = "RIFF";
  // The RIFF size leaves out the first eight bytes: 4 for "WAVE", 24 for the "fmt " chunk and 8
  // for the data chunk's header make 36. Three mono samples give 42.
  PutLittleEndian(bytes, 36 + dataSize, 4);
  bytes += "WAVEfmt ";
  PutLittleEndian(bytes, 16, 4);
  PutLittleEndian(bytes, 1, 2);
  PutLittleEndian(bytes, static_cast<uint32_t>(channels), 2);
  PutLittleEndian(bytes, static_cast<uint32_t>(sampleRate), 4);
  // Bytes per second: 8000 Hz mono gives 8000 * 2 = 16000.
  PutLittleEndian(bytes, static_cast<uint32_t>(sampleRate) * blockAlign, 4);
  PutLittleEndian(bytes, blockAlign, 2);
  PutLittleEndian(bytes, 16, 2);
  bytes += "data";
  PutLittleEndian(bytes, dataSize, 4);
  // The cast to uint16_t keeps the bit pattern, so -1 is written as FF FF.
  for (int16_t s : samples) PutLittleEndian(bytes, static_cast<uint16_t>(s), 2);
  return bytes;
}

std::shared_ptr<engine::AudioClip> TestWav::Clip(const std::string& name, float seconds) {
  constexpr int kRate = 8000;
  // Rounding keeps a float product just under a whole number from losing a sample.
  std::vector<int16_t> samples(static_cast<size_t>(std::lround(seconds * kRate)));
  // The modulo keeps the ramp inside int16_t; it starts again at 0 every 30000 samples, or 3.75 s.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i % 30000);
  return std::make_shared<engine::AudioClip>(name, kRate, 1, std::move(samples));
}

}  // namespace testing_support
