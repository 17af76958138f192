#include "app/content_locator.h"

#include <system_error>

namespace fs = std::filesystem;

std::vector<fs::path> ContentLocator::Candidates(const Request& request) {
  std::vector<fs::path> out;
  if (!request.option.empty()) return {request.option};
  if (!request.environment.empty()) return {request.environment};
  if (request.executable.empty()) return out;
  // For /opt/game/bin/boltfall this gives /opt/game/bin/content, then
  // /opt/game/share/boltfall/content.
  const fs::path bin = request.executable.parent_path();
  out.push_back(bin / "content");
  out.push_back(bin.parent_path() / "share" / "boltfall" / "content");
  return out;
}

bool ContentLocator::IsContent(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(folder / "Levels" / "1.json", ec);
}

std::optional<fs::path> ContentLocator::Find(const Request& request, std::string& error) {
  const std::vector<fs::path> candidates = Candidates(request);
  std::string tried;
  for (const fs::path& folder : candidates) {
    if (IsContent(folder)) {
      std::error_code ec;
      const fs::path absolute = fs::absolute(folder, ec);
      return ec ? folder : absolute.lexically_normal();
    }
    tried += (tried.empty() ? "" : ", ") + folder.string();
  }
  const std::string asked = !request.option.empty() ? " (asked for with --content)"
                            : !request.environment.empty()
                                ? std::string(" (asked for with $") + kEnvironmentVariable + ")"
                                : "";
  error = "The game's content (levels, sounds, fonts) was not found" + asked +
          "; looked in: " + (tried.empty() ? std::string("no folder") : tried) + ". Point --content DIR or $" +
          kEnvironmentVariable + " at the folder that holds Levels/1.json.";
  return std::nullopt;
}

fs::path ContentLocator::RunningExecutable() {
#ifdef __EMSCRIPTEN__
  // A page has no executable file: its program sits at the root of the page's file system, where
  // the build packs the content beside it.
  return "/boltfall";
#else
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
#endif
}
