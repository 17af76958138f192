#include "app/app_options.h"

#include "app/exit_status.h"
#include "game/game_manager.h"

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

bool ParseLevel(AppOptions& o, const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno == ERANGE || value < 1 || value > GameManager::LevelCount) return false;
  o.level = static_cast<int>(value);
  return true;
}

// A file or folder name: an empty one would quietly mean "the default" to the code behind it.
template <std::string AppOptions::*Field>
bool ParseName(AppOptions& o, const std::string& text) {
  o.*Field = text;
  return !text.empty();
}

template <bool AppOptions::*Field>
bool SetFlag(AppOptions& o, const std::string&) {
  o.*Field = true;
  return true;
}

// "grant" is the stand-in that pays every video, also reached by its old name --grant-videos.
bool ParseAds(AppOptions& o, const std::string& text) {
  if (text != "demo" && text != "none" && text != "grant") return false;
  o.ads = text;
  o.grantVideos = text == "grant";
  return true;
}

struct Option {
  const char* name;
  const char* value;   // how the usage names the value; null for an option without one
  const char* wanted;  // what a refused value should have been
  const char* help;
  bool (*apply)(AppOptions& o, const std::string& value);
};

const std::string kLevelWanted = "a level number from 1 to " + std::to_string(GameManager::LevelCount);

// One row per option: the parser and the usage text both read this table.
const Option kOptions[] = {
    {"--level", "N", kLevelWanted.c_str(), "start at level N (stored as the current level)", ParseLevel},
    {"--level-file", "FILE", "a level file", "play this level file in place of the level started",
     ParseName<&AppOptions::levelFile>},
    {"--level-link", "LINK", "a level link", "play the level a shared link carries (a trial: no progress is kept)",
     ParseName<&AppOptions::levelLink>},
    {"--play-proof", nullptr, nullptr,
     "with --level-link: play the game's proof of that level headless and print a summary",
     SetFlag<&AppOptions::playProof>},
    {"--script", "FILE", "a script file",
     "play a script headless and print a summary of the level (tap, tapui, wait, frames, settle: see the README)",
     ParseName<&AppOptions::script>},
    {"--meet-hints", nullptr, nullptr, "with --script: open the first-meeting hints the store has not yet seen",
     SetFlag<&AppOptions::meetHints>},
    {"--record", "FILE", "a file name", "write the taps of this window session to FILE as a script",
     ParseName<&AppOptions::recordFile>},
    {"--stats", "FILE", "a file name", "write every statistics event to FILE, one JSON line each",
     ParseName<&AppOptions::statsFile>},
    {"--log", "FILE", "a file name", "copy the log to FILE (default: boltfall.log in the data folder)",
     ParseName<&AppOptions::logFile>},
    {"--data-dir", "DIR", "a folder name", "keep progress and the log in DIR", ParseName<&AppOptions::dataDir>},
    {"--content", "DIR", "a folder name", "read the game's content from DIR (also $BOLTFALL_CONTENT_DIR)",
     ParseName<&AppOptions::contentDir>},
    {"--ads", "MODE", "demo, none or grant",
     "ads: demo (a demo ad host in the window, the default), none (no ad network), grant (every video pays)", ParseAds},
    {"--grant-videos", nullptr, nullptr, "the same as --ads grant",
     [](AppOptions& o, const std::string&) { return ParseAds(o, "grant"); }},
    {"--verbose", nullptr, nullptr,
     "print the whole log to stderr (else only warnings and errors; the log file has all)",
     SetFlag<&AppOptions::verbose>},
    {"--version", nullptr, nullptr, "print the version (and the commit built) and exit", SetFlag<&AppOptions::version>},
    {"--help", nullptr, nullptr, "print this text", SetFlag<&AppOptions::help>},
};

const Option* FindOption(const std::string& name) {
  for (const Option& option : kOptions)
    if (name == option.name || (name == "-h" && std::string(option.name) == "--help")) return &option;
  return nullptr;
}

// Reads the game's own options from what the desktop options left.
bool ParseRest(const std::vector<std::string>& rest, AppOptions& options, std::string& error) {
  for (size_t i = 0; i < rest.size(); ++i) {
    // The editor's file is optional: what follows is its file unless it is the next option.
    if (rest[i] == "--edit") {
      options.edit = true;
      if (i + 1 < rest.size() && !rest[i + 1].empty() && rest[i + 1][0] != '-') options.editFile = rest[++i];
      continue;
    }
    const Option* option = FindOption(rest[i]);
    if (!option || (option->value && i + 1 == rest.size())) {
      error = "Unknown or incomplete option \"" + rest[i] + "\"";
      return false;
    }
    const std::string value = option->value ? rest[++i] : "";
    if (!option->apply(options, value)) {
      error = std::string(option->name) + " needs " + option->wanted + ", not \"" + value + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, std::string& error) {
  AppOptions options;
  std::vector<std::string> rest;
  std::string desktopError;
  options.desktop = engine::ParseDesktopOptions(argc, argv, &rest, &desktopError);
  if (!desktopError.empty()) {
    error = desktopError;
    return std::nullopt;
  }
  if (!ParseRest(rest, options, error)) return std::nullopt;
  // A recording is of a player at a window, which a script or a headless run has not got.
  if (!options.recordFile.empty() && (options.desktop.headless || !options.script.empty())) {
    error = "--record records a window session; it cannot be used with --headless or --script";
    return std::nullopt;
  }
  // A window session always meets the hints; only a script holds them.
  if (options.meetHints && options.script.empty()) {
    error = "--meet-hints is for a script run; a window session always opens the hints";
    return std::nullopt;
  }
  if (options.edit && (!options.recordFile.empty() || !options.levelFile.empty())) {
    error = "--edit opens the level editor; it cannot be used with --record or --level-file";
    return std::nullopt;
  }
  if (!options.levelLink.empty() && (options.edit || !options.script.empty() || !options.levelFile.empty())) {
    error = "--level-link plays a shared level; it cannot be used with --edit, --script or --level-file";
    return std::nullopt;
  }
  if (options.playProof && options.levelLink.empty()) {
    error = "--play-proof plays the proof of a --level-link";
    return std::nullopt;
  }
  // A script plays without a window, and so does a proof.
  if (!options.script.empty() || options.playProof) options.desktop.headless = true;
  return options;
}

std::string AppOptions::Usage() {
  std::string text = "usage: boltfall [options]\n";
  text += engine::DesktopOptions::Usage();
  for (const Option& option : kOptions) {
    std::string left = std::string("  ") + option.name + (option.value ? std::string(" ") + option.value : "");
    left.resize(22, ' ');
    text += left + option.help + "\n";
  }
  std::string edit = "  --edit [FILE]";
  edit.resize(22, ' ');
  text += edit + "open the level editor on FILE (a level file, made when missing) or a new board\n";
  return text + exit_status::kUsage;
}

namespace {

// The path as the file system resolves it, as far as it exists; the rest as written, made plain.
std::filesystem::path Resolved(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) absolute = path;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
  if (error) resolved = absolute.lexically_normal();
  // "dir/" and "dir" are the same folder; only the first ends in an empty name.
  if (resolved.filename().empty() && resolved.has_parent_path()) resolved = resolved.parent_path();
  return resolved;
}

bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const auto [inFolder, inPath] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return inFolder == folder.end();
}

}  // namespace

std::string RecordTargetRefusal(const std::string& recordFile, const std::string& dataDir,
                                const std::string& storeFile) {
  const std::string refused = "--record cannot write to " + recordFile + ": ";
  const std::string elsewhere = ", and a recording starts by emptying its file. Record to a file outside that folder.";
  std::error_code error;
  // A hard link is the store under another name, anywhere.
  if (std::filesystem::equivalent(recordFile, storeFile, error) && !error)
    return refused + "it is the player's progress, " + storeFile + elsewhere;
  const std::filesystem::path folder = Resolved(dataDir);
  if (IsWithin(Resolved(recordFile), folder))
    return refused + "it is in the data folder " + folder.string() + ", which holds the player's progress" + elsewhere;
  return "";
}
