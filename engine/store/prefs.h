#pragma once
#include <memory>
#include <string>

namespace engine {

class PreferenceStore;

// The process's preference store, for game code that reads and writes settings by key. The app
// opens it at start-up (Use); otherwise the first access opens the default file.
class Prefs {
 public:
  static void Use(std::unique_ptr<PreferenceStore> store);
  // Puts `store` in the place of the open one and hands that back (none when none was open), so
  // that it can be put back as it was.
  static std::unique_ptr<PreferenceStore> Swap(std::unique_ptr<PreferenceStore> store);
  static PreferenceStore& Store();
  // Closes the store (after a last save); the next access opens the default file again.
  static void Close();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static bool HasKey(const std::string& key);
  static void SetInt(const std::string& key, int value);
  static void DeleteKey(const std::string& key);
  static void Save();
};

}  // namespace engine
