#pragma once
#include <istream>
#include <memory>
#include <string>

namespace engine {

// Where the content's files are read from, as streams: every read of a level, a template, a text,
// a sound or a font's bytes goes through one of these. The desktop reads its content folders;
// a phone reads the files packed into its application, which are no files of a file system.
class ContentSource {
 public:
  virtual ~ContentSource() = default;

  // Whether `file` (a search root joined with a resource name) is there to be read.
  virtual bool IsFile(const std::string& file) const = 0;
  // A stream over the whole file, or null when it cannot be opened.
  virtual std::unique_ptr<std::istream> Open(const std::string& file) const = 0;
};

}  // namespace engine
