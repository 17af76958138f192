#include "app/page_address.h"

#include <cstddef>
#include <optional>
#include <set>
#include <utility>

#include "game/game_manager.h"
#include "game/level_link.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// As URLSearchParams decodes: an escape that is not two hex digits stays as it is.
std::string Decode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// A level number as a link writes it: plain digits, no sign or leading zero, within the campaign.
std::optional<int> LevelNumber(const std::string& text) {
  if (text.empty() || text.size() > 3 || text[0] == '0') return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > GameManager::LevelCount) return std::nullopt;
  return value;
}

// The level of a shipped proof named exactly "Scripts/N.play"; anything else could be a path.
std::optional<int> ShippedScriptLevel(const std::string& text) {
  const std::string prefix = "Scripts/", suffix = ".play";
  if (text.size() <= prefix.size() + suffix.size() || text.compare(0, prefix.size(), prefix) != 0 ||
      text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
    return std::nullopt;
  return LevelNumber(text.substr(prefix.size(), text.size() - prefix.size() - suffix.size()));
}

// What the refusal shows of a parameter: its own text, without control characters that would
// garble the console line, and not without end.
std::string Shown(const std::string& name, const std::string& value, bool hasValue) {
  std::string text = hasValue ? name + "=" + value : name;
  constexpr std::size_t kMostShown = 80;
  if (text.size() > kMostShown) text = text.substr(0, kMostShown) + "...";
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return "\"" + text + "\"";
}

struct Parameter {
  std::string name, value;
  bool hasValue;
};

std::vector<Parameter> Split(const std::string& query) {
  std::vector<Parameter> parameters;
  std::size_t start = !query.empty() && query[0] == '?' ? 1 : 0;
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string piece = query.substr(start, end - start);
    if (!piece.empty()) {
      const std::size_t equals = piece.find('=');
      const bool hasValue = equals != std::string::npos;
      parameters.push_back(
          {Decode(piece.substr(0, equals)), hasValue ? Decode(piece.substr(equals + 1)) : "", hasValue});
    }
    start = end + 1;
  }
  return parameters;
}

const char* kWhatALinkMayChoose =
    "a link may choose only script=Scripts/N.play (a shipped proof) with level=N, play=LINK (a shared level) with "
    "proof, or edit";

// A level link as the game writes one: its format mark, then only the URL-safe alphabet, never
// longer than a link can be. What it unpacks to is the game's to judge, with the level loader's
// limits, and a link it refuses is said on the game's screen.
bool LinkShaped(const std::string& text) {
  if (text.size() < 2 || text.size() > LevelLink::kMostCharacters || text[0] != LevelLink::kFormat) return false;
  for (const char c : text.substr(1))
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return false;
  return true;
}

}  // namespace

PageAddress PageAddress::Read(const std::string& query) {
  PageAddress address;
  const std::vector<Parameter> parameters = Split(query);
  auto refuse = [&address](const Parameter& p, const std::string& why) {
    address.refusals.push_back("Refused " + Shown(p.name, p.value, p.hasValue) + " from the page's address: " + why);
  };
  std::set<std::string> seen;
  std::optional<int> scriptLevel;
  const Parameter* level = nullptr;
  const Parameter* play = nullptr;
  const Parameter* proof = nullptr;
  const Parameter* edit = nullptr;
  for (const Parameter& p : parameters) {
    if (p.name != "script" && p.name != "level" && p.name != "play" && p.name != "proof" && p.name != "edit") {
      refuse(p, kWhatALinkMayChoose);
    } else if (!seen.insert(p.name).second) {
      refuse(p, "given more than once");
    } else if (p.name == "play") {
      play = &p;  // judged once every parameter is known: a shared level is played alone
    } else if (p.name == "proof") {
      proof = &p;
    } else if (p.name == "edit") {
      edit = &p;
    } else if (p.name == "level") {
      level = &p;  // judged once the script is known, wherever it stands in the address
    } else if ((scriptLevel = ShippedScriptLevel(p.value))) {
      address.arguments.insert(address.arguments.end(), {"--script", p.value});
    } else {
      refuse(p, "script must name a shipped proof, Scripts/N.play with N from 1 to " +
                    std::to_string(GameManager::LevelCount));
    }
  }
  if (play && (scriptLevel || level)) {
    refuse(*play, "a shared level is played alone, without script or level");
    play = nullptr;
  } else if (play && !LinkShaped(play->value)) {
    refuse(*play,
           "play must be a level link as the game shares it: '1', then only letters, digits, '-' and '_', at "
           "most " +
               std::to_string(LevelLink::kMostCharacters) + " characters");
    play = nullptr;
  } else if (play) {
    address.arguments.insert(address.arguments.end(), {"--level-link", play->value});
  }
  if (proof) {
    // The game plays its own proof of the shared level: nothing of a script comes from the address.
    if (play && !proof->hasValue) {
      address.arguments.push_back("--play-proof");
    } else {
      refuse(*proof, play ? "proof takes no value" : "proof is taken only together with a shared level, play=LINK");
    }
  }
  if (edit) {
    // The editor with a new board: a page has no files of its own to open.
    if (edit->hasValue) {
      refuse(*edit, "edit takes no value: the editor opens on a new board");
    } else if (!address.arguments.empty() || level) {
      refuse(*edit, "the editor is opened alone, without script, level or play");
    } else {
      address.arguments.push_back("--edit");
    }
  }
  if (level) {
    // Starting at a level stores it as the player's current one: a link alone must not move the
    // player's progress, so only the proof of that very level brings it.
    const std::optional<int> number = LevelNumber(level->value);
    if (number && scriptLevel == number) {
      address.arguments.insert(address.arguments.begin(), {"--level", level->value});
    } else {
      refuse(*level, "level is taken only together with the proof of that level, script=Scripts/" +
                         (number ? std::to_string(*number) : std::string("N")) + ".play");
    }
  }
  return address;
}
