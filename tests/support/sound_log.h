#pragma once
#include <string>
#include <vector>

namespace testing_support {

// Hears what the game plays: replaces the current engine's audio backend with a silent one that
// remembers the name of every clip started, in order. Create it after the engine.
class SoundLog {
 public:
  SoundLog();

  const std::vector<std::string>& Started() const { return *started_; }
  bool Played(const std::string& clipName) const { return Count(clipName) > 0; }
  int Count(const std::string& clipName) const;
  // The volume heard for each start of the clip, in order (0 when muted).
  std::vector<float> Volumes(const std::string& clipName) const;
  void Clear() {
    started_->clear();
    volumes_->clear();
  }

 private:
  std::vector<std::string>* started_;
  std::vector<float>* volumes_;
};

}  // namespace testing_support
