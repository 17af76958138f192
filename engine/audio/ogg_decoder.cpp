#include "engine/audio/ogg_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Reserving more than this up front is left to growth, so a lying header cannot ask for gigabytes.
constexpr ogg_int64_t kMaxReservedFrames = 44100 * 600;

// The file's bytes as vorbisfile reads them: a cursor over memory.
struct MemoryStream {
  std::string_view bytes;
  size_t at = 0;
};

// Works like fread: it copies what is left when that is less than asked for and answers in items.
// With 10 bytes left, a request for 4096 items of 1 byte gives 10, and the next one gives 0, the
// end.
size_t Read(void* into, size_t size, size_t count, void* source) {
  auto* stream = static_cast<MemoryStream*>(source);
  const size_t wanted = size * count;
  const size_t taken = std::min(wanted, stream->bytes.size() - stream->at);
  std::memcpy(into, stream->bytes.data() + stream->at, taken);
  stream->at += taken;
  return size == 0 ? 0 : taken / size;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
  auto* stream = static_cast<MemoryStream*>(source);
  const ogg_int64_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(stream->at)
                                                : static_cast<ogg_int64_t>(stream->bytes.size());
  const ogg_int64_t target = base + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(stream->bytes.size())) return -1;
  stream->at = static_cast<size_t>(target);
  return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->at); }

int16_t ToPcm16(float sample) { return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)); }

// The open file, closed whatever way decoding ends.
class VorbisFile {
 public:
  explicit VorbisFile(std::string_view bytes) : stream_{bytes, 0} {
    // The close callback is null because the memory belongs to the caller.
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    open_ = ov_open_callbacks(&stream_, &file_, nullptr, 0, callbacks) == 0;
  }
  ~VorbisFile() {
    if (open_) ov_clear(&file_);
  }
  // file_ holds a pointer to this object's stream_, so a copy would read through the original's
  // cursor and clear the same decoder state twice.
  VorbisFile(const VorbisFile&) = delete;
  VorbisFile& operator=(const VorbisFile&) = delete;

  bool IsOpen() const { return open_; }
  OggVorbis_File* Get() { return &file_; }

 private:
  MemoryStream stream_;
  OggVorbis_File file_{};
  bool open_ = false;
};

std::optional<std::string> CheckFormat(OggVorbis_File* file, WavDecoder::Pcm& pcm) {
  const vorbis_info* info = ov_info(file, -1);
  if (!info) return "it has no Vorbis stream";
  pcm.channels = info->channels;
  pcm.sampleRate = static_cast<int>(info->rate);
  if (pcm.channels != 1 && pcm.channels != 2)
    return std::to_string(pcm.channels) + " channels are not supported (mono or stereo only)";
  if (pcm.sampleRate <= 0) return "its sample rate is zero";
  return std::nullopt;
}

// Interleaves every packet's float samples; a chained stream that changes its format midway
// would be played at the wrong speed, so it is refused.
std::optional<std::string> DecodeSamples(OggVorbis_File* file, WavDecoder::Pcm& pcm) {
  // The total may be a negative error code. It only sizes the reserve, as the loop reads until the
  // stream ends.
  const ogg_int64_t total = ov_pcm_total(file, -1);
  if (total > 0) pcm.samples.reserve(static_cast<size_t>(std::min(total, kMaxReservedFrames)) * pcm.channels);
  for (;;) {
    float** channels = nullptr;
    int section = 0;
    // 4096 is an upper limit, and a call may give fewer frames. The channel arrays belong to
    // vorbisfile and hold only until the next read, so they are copied out at once.
    const long frames = ov_read_float(file, &channels, 4096, &section);
    if (frames == 0) return std::nullopt;
    // A gap in the data also comes back as a negative code, so it refuses the whole file rather
    // than skipping ahead.
    if (frames < 0) return "its audio is damaged";
    const vorbis_info* info = ov_info(file, section);
    if (!info || info->channels != pcm.channels || info->rate != pcm.sampleRate) return "its format changes midway";
    for (long i = 0; i < frames; ++i)
      for (int c = 0; c < pcm.channels; ++c) pcm.samples.push_back(ToPcm16(channels[c][i]));
  }
}

}  // namespace

bool OggDecoder::LooksLikeOgg(std::string_view bytes) { return bytes.substr(0, 4) == "OggS"; }

std::optional<WavDecoder::Pcm> OggDecoder::Decode(std::string_view bytes, std::string& error) {
  VorbisFile file(bytes);
  if (!file.IsOpen()) {
    error = "it is not an Ogg Vorbis file";
    return std::nullopt;
  }
  WavDecoder::Pcm pcm;
  std::optional<std::string> refusal = CheckFormat(file.Get(), pcm);
  if (!refusal) refusal = DecodeSamples(file.Get(), pcm);
  if (!refusal && pcm.samples.empty()) refusal = "it has no samples";
  if (refusal) {
    error = *refusal;
    return std::nullopt;
  }
  return pcm;
}

std::optional<OggDecoder::Format> OggDecoder::ReadFormat(std::string_view bytes, std::string& error) {
  VorbisFile file(bytes);
  if (!file.IsOpen()) {
    error = "it is not an Ogg Vorbis file";
    return std::nullopt;
  }
  WavDecoder::Pcm pcm;
  if (std::optional<std::string> refusal = CheckFormat(file.Get(), pcm)) {
    error = *refusal;
    return std::nullopt;
  }
  // This total covers the whole file, while the format is the first link's; a change of format
  // midway is found only by Decode.
  const ogg_int64_t total = ov_pcm_total(file.Get(), -1);
  if (total <= 0) {
    error = "it has no samples";
    return std::nullopt;
  }
  return Format{pcm.sampleRate, pcm.channels, static_cast<size_t>(total)};
}

}  // namespace engine
