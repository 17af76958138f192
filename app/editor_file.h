#pragma once
#include <string>

class EditorSession;

// The level file the editor is opened on (--edit FILE): read, checked by the level loader and
// laid on the editor's lattice, or, when there is no such file yet, a new board that Save will
// write there.
class EditorFile {
 public:
  // Answers false with `error` naming the file and what is wrong with it.
  static bool Open(const std::string& path, EditorSession& session, std::string& error);
};
