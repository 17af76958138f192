#pragma once
#include <optional>
#include <string>

#include "game/level_template.h"

// A level carried in a link: its JSON, deflated and written in the URL-safe base64 alphabet
// behind a format mark, so that a twenty-plank board fits in a page address of about a thousand
// characters. Whatever a link holds is anyone's to write, so decoding trusts nothing: the text
// is bounded before it is inflated, the inflated level is bounded as it grows (a few bytes can
// unpack into gigabytes), and what comes out passes the level loader's own checks and limits.
class LevelLink {
 public:
  // The link text of a level file's JSON; none with `error` set when the JSON is not a level.
  static std::optional<std::string> Encode(const std::string& levelJson, std::string& error);
  // The level a link text carries, as the loader reads it; none with `error` saying what is
  // wrong ("not a level link: ...", or the loader's own "<name>: <field>: ..." line).
  static std::optional<LevelTemplate> Decode(const std::string& link, std::string& error);
  // The level file a link text carries, checked as Decode checks it.
  static std::optional<std::string> DecodeJson(const std::string& link, std::string& error);

  // What a link names itself as to the loader, in its errors.
  static constexpr const char* kSourceName = "the level link";
  // The first character of every link of this format; a later format takes another.
  static constexpr char kFormat = '1';
  // Far above what any level the loader takes encodes to (its JSON at most 256 KB, deflated),
  // and small enough to refuse an oversized address before any work is done on it.
  static constexpr std::size_t kMostCharacters = 64 * 1024;
};
