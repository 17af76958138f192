#include "engine/audio/wav_decoder.h"

#include <algorithm>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// RIFF is little-endian whatever the host's byte order.
uint32_t ReadLittleEndian(std::string_view bytes, size_t at, int byteCount) {
  uint32_t value = 0;
  for (int i = 0; i < byteCount; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  return value;
}

struct Chunk {
  std::string_view id;
  std::string_view body;
};

// The chunk starting at `at`, its body cut short when the file is; none past the end.
std::optional<Chunk> ChunkAt(std::string_view bytes, size_t at) {
  if (at + 8 > bytes.size()) return std::nullopt;
  const size_t declared = ReadLittleEndian(bytes, at + 4, 4);
  // Writers that stream often leave the data size unfinished; take what is there.
  const size_t available = std::min(declared, bytes.size() - (at + 8));
  return Chunk{bytes.substr(at, 4), bytes.substr(at + 8, available)};
}

// Extensible headers carry the real format code in the first two bytes of a sub-format GUID.
uint16_t FormatCode(std::string_view fmt) {
  const uint16_t code = static_cast<uint16_t>(ReadLittleEndian(fmt, 0, 2));
  if (code != kFormatExtensible || fmt.size() < 26) return code;
  return static_cast<uint16_t>(ReadLittleEndian(fmt, 24, 2));
}

std::optional<std::string> CheckFormat(std::string_view fmt, WavDecoder::Pcm& pcm) {
  if (fmt.size() < 16) return "its format chunk is too short";
  if (FormatCode(fmt) != kFormatPcm) return "it is not integer PCM";
  pcm.channels = static_cast<int>(ReadLittleEndian(fmt, 2, 2));
  pcm.sampleRate = static_cast<int>(ReadLittleEndian(fmt, 4, 4));
  const uint32_t bitsPerSample = ReadLittleEndian(fmt, 14, 2);
  if (bitsPerSample != 16) return std::to_string(bitsPerSample) + "-bit samples are not supported (16-bit only)";
  if (pcm.channels != 1 && pcm.channels != 2)
    return std::to_string(pcm.channels) + " channels are not supported (mono or stereo only)";
  if (pcm.sampleRate <= 0) return "its sample rate is zero";
  return std::nullopt;
}

void DecodeSamples(std::string_view data, WavDecoder::Pcm& pcm) {
  const size_t frameBytes = 2 * static_cast<size_t>(pcm.channels);
  const size_t count = data.size() / frameBytes * pcm.channels;  // a torn last frame is dropped
  pcm.samples.resize(count);
  for (size_t i = 0; i < count; ++i) pcm.samples[i] = static_cast<int16_t>(ReadLittleEndian(data, 2 * i, 2));
}

}  // namespace

std::optional<WavDecoder::Pcm> WavDecoder::Decode(std::string_view bytes, std::string& error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    error = "it is not a RIFF/WAVE file";
    return std::nullopt;
  }
  std::optional<std::string_view> fmt;
  std::optional<std::string_view> data;
  size_t at = 12;
  while (auto chunk = ChunkAt(bytes, at)) {
    if (chunk->id == "fmt ") fmt = chunk->body;
    if (chunk->id == "data") data = chunk->body;
    at += 8 + chunk->body.size() + (chunk->body.size() & 1);  // bodies are padded to an even length
  }
  if (!fmt || !data) {
    error = fmt ? "it has no data chunk" : "it has no format chunk";
    return std::nullopt;
  }
  Pcm pcm;
  if (auto refusal = CheckFormat(*fmt, pcm)) {
    error = *refusal;
    return std::nullopt;
  }
  DecodeSamples(*data, pcm);
  if (pcm.samples.empty()) {
    error = "it has no samples";
    return std::nullopt;
  }
  return pcm;
}

}  // namespace engine
