/*
 * Supplies the decoder tests with real Ogg bytes and with facts about them that come from the
 * container framing alone. Pages walks the byte string page by page, and both LastGranule and
 * Headers build on that walk, so they see just the complete pages before the first tear. Nothing
 * is cached: each call reads the file or walks the bytes again.
 */
#include "engine/audio/test_ogg.h"

#include <fstream>
#include <iterator>

namespace testing_support {
namespace {

constexpr size_t kPageHeaderSize = 27;

uint64_t LittleEndian(const std::string& bytes, size_t at, int count) {
  uint64_t value = 0;
  // Going from the highest byte down lets each shift make room for the next. The unsigned char
  // cast keeps bytes of 0x80 and above from sign-extending over the rest.
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

std::string TestOgg::MusicFile() { return BOLTFALL_BINARY_DIR "/content/Audio/Music.ogg"; }

std::string TestOgg::MusicBytes() {
  std::ifstream in(MusicFile(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A page: "OggS", version, flags, 64-bit granule position, serial, sequence, checksum, the
// segment count at byte 26 and that many segment sizes, then the body.
std::vector<TestOgg::Page> TestOgg::Pages(const std::string& bytes) {
  std::vector<Page> pages;
  for (size_t at = 0; at + kPageHeaderSize <= bytes.size() && bytes.compare(at, 4, "OggS") == 0;) {
    const size_t segments = static_cast<unsigned char>(bytes[at + 26]);
    // The segment table must lie inside the bytes before its entries are summed; the body is
    // checked after that.
    if (at + kPageHeaderSize + segments > bytes.size()) break;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += static_cast<unsigned char>(bytes[at + kPageHeaderSize + i]);
    const size_t size = kPageHeaderSize + segments + body;
    if (at + size > bytes.size()) break;
    // The granule starts at byte 6, after the four-byte mark, version and flags. Eight 0xFF bytes
    // become -1, which Ogg uses for a page on which no packet ends.
    pages.push_back({at, size, static_cast<int64_t>(LittleEndian(bytes, at + 6, 8))});
    at += size;
  }
  return pages;
}

int64_t TestOgg::LastGranule(const std::string& bytes) {
  const std::vector<Page> pages = Pages(bytes);
  return pages.empty() ? -1 : pages.back().granule;
}

std::string TestOgg::Headers(const std::string& bytes) {
  size_t end = 0;
  for (const Page& page : Pages(bytes)) {
    // Header pages carry granule 0, so the first other value ends the run. Without any page the
    // result is empty.
    if (page.granule != 0) break;
    end = page.offset + page.size;
  }
  return bytes.substr(0, end);
}

}  // namespace testing_support
