#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Finds the folder the game's content ships in (levels, proof scripts, sounds, fonts), so that
// the same executable plays from its build folder, installed under any prefix, or moved: nothing
// of the source or build tree is assumed. The folders tried, in order: the one asked for on the
// command line, $BOLTFALL_CONTENT_DIR, "content" beside the executable, and the install prefix's
// data folder (share/boltfall/content above the executable's bin folder). A folder asked for by
// name must be content; the others are passed over when they are not.
class ContentLocator {
 public:
  struct Request {
    std::string option;       // --content DIR, or empty
    std::string environment;  // $BOLTFALL_CONTENT_DIR, or empty
    std::filesystem::path executable;
  };

  static std::vector<std::filesystem::path> Candidates(const Request& request);
  // The first content folder among the candidates; none with `error` naming every folder tried.
  static std::optional<std::filesystem::path> Find(const Request& request, std::string& error);
  // A content folder holds at least the first level.
  static bool IsContent(const std::filesystem::path& folder);
  // This process's executable, from the system; empty where it cannot be told.
  static std::filesystem::path RunningExecutable();

  static constexpr const char* kEnvironmentVariable = "BOLTFALL_CONTENT_DIR";
};
