#include "engine/store/preference_batch.h"

#include <exception>

#include "engine/store/preference_store.h"
#include "engine/store/prefs.h"

namespace engine {

PreferenceBatch::PreferenceBatch() : PreferenceBatch(Prefs::Store()) {}

PreferenceBatch::PreferenceBatch(PreferenceStore& store)
    : store_(store), exceptionsAtStart_(std::uncaught_exceptions()) {
  store_.BeginBatch();
}

// More exceptions in flight than at the start means this scope is being unwound.
PreferenceBatch::~PreferenceBatch() { store_.EndBatch(std::uncaught_exceptions() == exceptionsAtStart_); }

}  // namespace engine
