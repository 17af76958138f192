#pragma once

namespace engine {

class PreferenceStore;

// Groups the writes of one game action so that they reach the disk together or not at all.
//
// While a batch is alive, the store's Save calls are held back; when the outermost batch ends,
// every change made since it began is written in one transaction. Batches nest: an inner batch
// joins the outer one, and only the outermost end writes. A batch left by an exception writes
// nothing and puts the values back as they were when the outermost batch began, so a half-done
// action leaves no trace in the cache either.
//
//   { PreferenceBatch win;  GameData::CoinCount += 200;  GameData::CurrLevent += 1; }
class PreferenceBatch {
 public:
  // On the process's store (Prefs::Store()).
  PreferenceBatch();
  explicit PreferenceBatch(PreferenceStore& store);
  ~PreferenceBatch();
  PreferenceBatch(const PreferenceBatch&) = delete;
  PreferenceBatch& operator=(const PreferenceBatch&) = delete;

 private:
  PreferenceStore& store_;
  int exceptionsAtStart_;
};

}  // namespace engine
