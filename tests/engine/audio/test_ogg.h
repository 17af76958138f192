#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Ogg Vorbis bytes for the decoder's tests. The tests cannot encode, so the stream is the one the
// build's sound synthesiser wrote for the music: a real file from the encoder the game ships with.
class TestOgg {
 public:
  struct Page {
    size_t offset = 0;
    size_t size = 0;  // header, segment table and body
    int64_t granule = 0;
  };

  // The generated music's bytes, empty when the build has not rendered it.
  static std::string MusicBytes();
  static std::string MusicFile();
  // The stream's pages, read from the Ogg framing alone (no decoding); stops at a torn page.
  static std::vector<Page> Pages(const std::string& bytes);
  // The granule position of the last page: the number of frames the stream holds; -1 when there
  // is no page.
  static int64_t LastGranule(const std::string& bytes);
  // The bytes up to the first page of audio: the three Vorbis headers and nothing else.
  static std::string Headers(const std::string& bytes);
};

}  // namespace testing_support
