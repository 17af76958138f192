#pragma once
#include <string>

namespace boltfall_test {

// A fresh directory under the system temp directory, removed with everything in it on
// destruction, so store tests never share or leave files.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace boltfall_test
