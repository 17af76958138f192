#include "engine/store/prefs.h"

#include "engine/core/engine_state.h"
#include "engine/store/preference_store.h"

namespace engine {
namespace {
// The engine's store: closed with a last save when the engine ends.
struct OpenStore {
  std::unique_ptr<PreferenceStore> store;
  ~OpenStore() {
    if (store) store->Save();
  }
};
std::unique_ptr<PreferenceStore>& Current() { return EngineState::Current<OpenStore>().store; }
}  // namespace

void Prefs::Use(std::unique_ptr<PreferenceStore> store) { Current() = std::move(store); }

std::unique_ptr<PreferenceStore> Prefs::Swap(std::unique_ptr<PreferenceStore> store) {
  std::unique_ptr<PreferenceStore> previous = std::move(Current());
  Current() = std::move(store);
  return previous;
}

PreferenceStore& Prefs::Store() {
  if (!Current()) Current() = PreferenceStore::Open(PreferenceStore::DefaultFilePath());
  return *Current();
}

void Prefs::Close() {
  // Tests Current() rather than calling Store(), which would open the default file just to close
  // it. Save comes before reset because destroying a store writes nothing.
  if (Current()) Current()->Save();
  Current().reset();
}

int Prefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
bool Prefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void Prefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
void Prefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void Prefs::Save() { Store().Save(); }

}  // namespace engine
