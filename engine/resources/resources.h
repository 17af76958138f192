#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ContentSource;
class Node;

// Loading by path ("Levels/7", "Audio/Place", "UI/GlobalGameTip"). Node-tree templates come from
// builders registered in code or from files read by a reader registered for a path prefix; a
// missing resource answers none and the caller decides what to do.
class Resources {
 public:
  // Builds one copy of a template under `parent` (scene root when null) and returns its root.
  using TemplateBuilder = std::function<Node*(Node* parent)>;
  // Turns a file's text into a builder; answers an empty builder (after logging why) when the
  // text is not a valid template.
  using TemplateReader = std::function<TemplateBuilder(const std::string& path, const std::string& text)>;

  static void RegisterTemplate(const std::string& path, TemplateBuilder builder);
  // Forgets a template registered in code; the path then finds a file or nothing.
  static void UnregisterTemplate(const std::string& path);
  // The template registered in code for `path`, so that one put in its place for a while can
  // be put back; none when the path has none registered.
  static std::optional<TemplateBuilder> RegisteredTemplate(const std::string& path);
  static void RegisterTemplateReader(const std::string& pathPrefix, const std::string& extension,
                                     TemplateReader reader);
  static bool HasTemplate(const std::string& path);
  // Creates the template's tree; its components wake once the whole tree exists. Null when the
  // template is missing or broken.
  static Node* Instantiate(const std::string& path, Node* parent = nullptr);

  // Folders the current engine searches in order for files (the shipped game names the content
  // folder it found at start-up).
  static void SetSearchRoots(std::vector<std::string> roots);
  // The folders every engine made from now on starts with; none until the program names them (the
  // programs run from the build tree name theirs before main). Not for use while engines run.
  static void SetProgramSearchRoots(std::vector<std::string> roots);
  // The current engine's folders; without an engine, the program's.
  static const std::vector<std::string>& SearchRoots();
  // The first existing file for `path` with one of `extensions` ("" for as given), or "".
  static std::string FindFile(const std::string& path, const std::vector<std::string>& extensions);
  static std::optional<std::string> LoadText(const std::string& path);

  // Where the current engine reads its files from; the content folders unless the program
  // installs another source (a phone installs its application's packed files).
  static void UseContentSource(std::unique_ptr<ContentSource> source);
  static const ContentSource& Source();
  // The whole of `file`, one found by FindFile, read through the source; none when unreadable.
  static std::optional<std::string> ReadFile(const std::string& file);

  // Forgets cached file templates (after content changed on disk).
  static void ClearCache();

 private:
  static std::optional<TemplateBuilder> FindBuilder(const std::string& path);
};

}  // namespace engine
