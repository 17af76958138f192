#include "engine/resources/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/engine_state.h"
#include "engine/core/node.h"

namespace engine {
namespace {

// The engine knows no folder of its own: the program names the ones every engine it makes starts
// with, once, before it makes one (the programs of the build tree before main).
std::vector<std::string>& ProgramRoots() {
  static std::vector<std::string> roots;
  return roots;
}

struct ReaderEntry {
  std::string prefix;
  std::string extension;
  Resources::TemplateReader reader;
};

struct Registry {
  std::map<std::string, Resources::TemplateBuilder> code;
  std::map<std::string, Resources::TemplateBuilder> fileCache;  // empty builder = known broken
  std::vector<ReaderEntry> readers;
  std::vector<std::string> roots = ProgramRoots();
};

Registry& R() { return EngineState::Current<Registry>(); }

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder) { R().code[path] = std::move(builder); }

void Resources::UnregisterTemplate(const std::string& path) { R().code.erase(path); }

void Resources::RegisterTemplateReader(const std::string& pathPrefix, const std::string& extension,
                                       TemplateReader reader) {
  R().readers.push_back({pathPrefix, extension, std::move(reader)});
  R().fileCache.clear();
}

std::optional<Resources::TemplateBuilder> Resources::FindBuilder(const std::string& path) {
  Registry& r = R();
  if (auto it = r.code.find(path); it != r.code.end()) return it->second;
  if (auto it = r.fileCache.find(path); it != r.fileCache.end()) {
    if (!it->second) return std::nullopt;
    return it->second;
  }
  for (auto& entry : r.readers) {
    if (!StartsWith(path, entry.prefix)) continue;
    const std::string file = FindFile(path, {entry.extension});
    if (file.empty()) continue;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    TemplateBuilder builder = entry.reader(file, text.str());
    r.fileCache[path] = builder;
    if (builder) return builder;
    return std::nullopt;
  }
  return std::nullopt;
}

bool Resources::HasTemplate(const std::string& path) { return FindBuilder(path).has_value(); }

Node* Resources::Instantiate(const std::string& path, Node* parent) {
  auto builder = FindBuilder(path);
  if (!builder) return nullptr;
  Engine::LifecycleBatch batch;
  return (*builder)(parent);
}

void Resources::SetSearchRoots(std::vector<std::string> roots) {
  R().roots = std::move(roots);
  R().fileCache.clear();
}

void Resources::SetProgramSearchRoots(std::vector<std::string> roots) { ProgramRoots() = std::move(roots); }

// Without an engine (a tool reading a level before it plays one), files are read from the
// program's folders; nothing is cached or changed then.
const std::vector<std::string>& Resources::SearchRoots() { return Engine::HasCurrent() ? R().roots : ProgramRoots(); }

std::string Resources::FindFile(const std::string& path, const std::vector<std::string>& extensions) {
  // Paths are resource names, never a way out of the content folders.
  if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos) return "";
  for (const auto& root : SearchRoots()) {
    for (const auto& ext : extensions) {
      std::filesystem::path candidate = std::filesystem::path(root) / (path + ext);
      std::error_code ec;
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
  }
  return "";
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  const std::string file = FindFile(path, {"", ".txt", ".json"});
  if (file.empty()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Resources::ClearCache() { R().fileCache.clear(); }

}  // namespace engine
