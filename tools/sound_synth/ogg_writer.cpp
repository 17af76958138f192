#include "tools/sound_synth/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <vector>

#include "tools/sound_synth/clip_file.h"

namespace synth {
namespace {

constexpr int kStreamSerial = 0x426f6c74;
// Frames handed to the encoder at a time: large enough to keep calls few, small enough to keep
// its analysis buffers small.
constexpr size_t kBlockFrames = 4096;

// The encoder's state, torn down in the reverse order of its setup whatever way Write leaves.
class VorbisStream {
 public:
  VorbisStream() {
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
  }
  ~VorbisStream() {
    if (streamReady_) ogg_stream_clear(&stream_);
    if (blockReady_) vorbis_block_clear(&block_);
    if (dspReady_) vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  bool Open(int channels, float quality) {
    if (vorbis_encode_init_vbr(&info_, channels, AudioBuffer::kSampleRate, quality) != 0) return false;
    dspReady_ = vorbis_analysis_init(&dsp_, &info_) == 0;
    if (!dspReady_) return false;
    blockReady_ = vorbis_block_init(&dsp_, &block_) == 0;
    if (!blockReady_) return false;
    streamReady_ = ogg_stream_init(&stream_, kStreamSerial) == 0;
    return streamReady_;
  }

  // The three header packets, each flushed so that the audio starts on a page of its own.
  void WriteHeaders(std::vector<char>& bytes) {
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &identification);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) Append(bytes, page);
  }

  void Encode(const AudioBuffer& buffer, size_t from, size_t count) {
    float** input = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
    for (int c = 0; c < buffer.ChannelCount(); ++c)
      std::copy_n(buffer.Channel(c).begin() + static_cast<std::ptrdiff_t>(from), count, input[c]);
    vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
  }

  void Finish() { vorbis_analysis_wrote(&dsp_, 0); }

  // Pages of whatever the encoder has ready.
  void Drain(std::vector<char>& bytes) {
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        ogg_stream_packetin(&stream_, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream_, &page) != 0) Append(bytes, page);
      }
    }
  }

 private:
  static void Append(std::vector<char>& bytes, const ogg_page& page) {
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  ogg_stream_state stream_{};
  bool dspReady_ = false;
  bool blockReady_ = false;
  bool streamReady_ = false;
};

}  // namespace

bool OggWriter::Write(const std::string& path, const AudioBuffer& buffer, float quality) {
  VorbisStream stream;
  if (!stream.Open(buffer.ChannelCount(), quality)) return false;
  std::vector<char> bytes;
  stream.WriteHeaders(bytes);
  for (size_t from = 0; from < buffer.FrameCount(); from += kBlockFrames) {
    stream.Encode(buffer, from, std::min(kBlockFrames, buffer.FrameCount() - from));
    stream.Drain(bytes);
  }
  stream.Finish();
  stream.Drain(bytes);
  return ClipFile::Replace(path, bytes);
}

}  // namespace synth
