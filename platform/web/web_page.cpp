#include "platform/web/web_page.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "engine/store/preference_store.h"
#include "engine/store/prefs.h"

void WebPage::ReportOutcome(const PlayScript::Summary& summary) {
  const std::string line = summary.Line();
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  EM_ASM({ if (Module.onScriptEnd) Module.onScriptEnd(UTF8ToString($0), UTF8ToString($1)); }, line.c_str(),
         summary.state.c_str());
}

extern "C" EMSCRIPTEN_KEEPALIVE int boltfall_stored_int(const char* key, int fallback) {
  return engine::Prefs::Store().GetInt(key, fallback);
}
