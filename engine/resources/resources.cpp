#include "engine/resources/resources.h"

#include <filesystem>
#include <sstream>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/engine_state.h"
#include "engine/core/node.h"
#include "engine/resources/folder_content_source.h"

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
  std::unique_ptr<ContentSource> source = std::make_unique<FolderContentSource>();
};

Registry& R() { return EngineState::Current<Registry>(); }

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
  R().code[path] = std::move(builder);
}

void Resources::UnregisterTemplate(const std::string& path) { R().code.erase(path); }

std::optional<Resources::TemplateBuilder> Resources::RegisteredTemplate(const std::string& path) {
  const auto it = R().code.find(path);
  if (it == R().code.end()) return std::nullopt;
  return it->second;
}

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
    TemplateBuilder builder = entry.reader(file, ReadFile(file).value_or(""));
    r.fileCache[path] = builder;
    if (builder) return builder;
    return std::nullopt;
  }
  return std::nullopt;
}

// May read and parse the file; the cached result then serves Instantiate.
bool Resources::HasTemplate(const std::string& path) { return FindBuilder(path).has_value(); }

Node* Resources::Instantiate(const std::string& path, Node* parent) {
  auto builder = FindBuilder(path);
  if (!builder) return nullptr;
  // Must outlive the builder call, since components wake when the batch ends.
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
      const std::string candidate = (std::filesystem::path(root) / (path + ext)).string();
      if (Source().IsFile(candidate)) return candidate;
    }
  }
  return "";
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  const std::string file = FindFile(path, {"", ".txt", ".json"});
  if (file.empty()) return std::nullopt;
  return ReadFile(file);
}

void Resources::UseContentSource(std::unique_ptr<ContentSource> source) {
  R().source = std::move(source);
  R().fileCache.clear();
}

// Without an engine (a tool reading a level before it plays one), files come from the folders.
const ContentSource& Resources::Source() {
  static const FolderContentSource kFolders;
  if (!Engine::HasCurrent()) return kFolders;
  return *R().source;
}

std::optional<std::string> Resources::ReadFile(const std::string& file) {
  std::unique_ptr<std::istream> in = Source().Open(file);
  if (!in) return std::nullopt;
  std::stringstream bytes;
  bytes << in->rdbuf();
  if (in->bad()) return std::nullopt;
  return bytes.str();
}

void Resources::ClearCache() { R().fileCache.clear(); }

}  // namespace engine
