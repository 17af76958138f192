#include "game/level_link.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Raw deflate: the link needs no zlib header or checksum of its own, since the loader checks
// every field of what comes out.
constexpr int kRawDeflate = -15;

std::string Base64Url(const std::string& bytes) {
  std::string out;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (const unsigned char c : bytes) {
    buffer = (buffer << 8) | c;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kAlphabet[(buffer >> bits) & 63];
    }
  }
  if (bits > 0) out += kAlphabet[(buffer << (6 - bits)) & 63];
  return out;
}

std::optional<std::string> FromBase64Url(const std::string& text, std::string& error) {
  std::array<int, 256> value{};
  value.fill(-1);
  for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = i;
  // A length of 1 more than a multiple of 4 leaves 6 bits, which no byte ends in.
  if (text.size() % 4 == 1) {
    error = "it is damaged or cut short";
    return std::nullopt;
  }
  std::string out;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (const char c : text) {
    const int v = value[static_cast<unsigned char>(c)];
    if (v < 0) {
      error = "it holds a character a link never writes";
      return std::nullopt;
    }
    buffer = ((buffer << 6) | static_cast<std::uint32_t>(v)) & 0xffffff;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xff);
    }
  }
  // The encoder leaves the unused low bits zero; others mean the text was changed.
  if ((buffer & ((1u << bits) - 1)) != 0) {
    error = "it is damaged or cut short";
    return std::nullopt;
  }
  return out;
}

std::string Deflate(const std::string& bytes) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kRawDeflate, 9, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Stops as soon as the output passes `most`: the loader would refuse a larger level anyway, and
// a hostile link may unpack a thousandfold.
std::optional<std::string> Inflate(const std::string& bytes, std::size_t most, std::string& error) {
  z_stream stream{};
  if (inflateInit2(&stream, kRawDeflate) != Z_OK) {
    error = "it cannot be unpacked";
    return std::nullopt;
  }
  std::string out;
  std::array<char, 16 * 1024> chunk;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = static_cast<uInt>(chunk.size());
    status = inflate(&stream, Z_NO_FLUSH);
    out.append(chunk.data(), chunk.size() - stream.avail_out);
    if (out.size() > most) {
      inflateEnd(&stream);
      error = "it unpacks to more than a level file may hold (" + std::to_string(most / 1024) + " KB)";
      return std::nullopt;
    }
    // Z_BUF_ERROR with input left means the output chunk was full; with none, the data ended early.
    if (status == Z_BUF_ERROR && stream.avail_in > 0) status = Z_OK;
  }
  const bool ended = status == Z_STREAM_END && stream.avail_in == 0;
  inflateEnd(&stream);
  if (!ended) {
    error = status == Z_STREAM_END ? "it has bytes past the end of its level" : "it is damaged or cut short";
    return std::nullopt;
  }
  return out;
}

}  // namespace

std::optional<std::string> LevelLink::Encode(const std::string& levelJson, std::string& error) {
  if (!LevelTemplate::Parse(levelJson, kSourceName, error)) return std::nullopt;
  // Without the file's spacing: a link is read by the game, not by a person.
  const std::string compact = nlohmann::json::parse(levelJson).dump();
  return std::string(1, kFormat) + Base64Url(Deflate(compact));
}

std::optional<std::string> LevelLink::DecodeJson(const std::string& link, std::string& error) {
  std::string why;
  std::optional<std::string> json;
  if (link.empty()) {
    why = "it is empty";
  } else if (link.size() > kMostCharacters) {
    why = "it is longer than " + std::to_string(kMostCharacters) + " characters";
  } else if (link[0] != kFormat) {
    why = "it is not of a format this game reads";
  } else if (const std::optional<std::string> packed = FromBase64Url(link.substr(1), why)) {
    json = Inflate(*packed, LevelTemplate::Limits{}.fileBytes, why);
  }
  if (!json) {
    error = std::string("not a level link: ") + why;
    return std::nullopt;
  }
  if (!LevelTemplate::Parse(*json, kSourceName, error)) return std::nullopt;
  return json;
}

std::optional<LevelTemplate> LevelLink::Decode(const std::string& link, std::string& error) {
  const std::optional<std::string> json = DecodeJson(link, error);
  if (!json) return std::nullopt;
  return LevelTemplate::Parse(*json, kSourceName, error);
}
