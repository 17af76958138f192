#include "platform/web/web_page.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/store/preference_store.h"
#include "engine/ui/rect_transform.h"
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

extern "C" EMSCRIPTEN_KEEPALIVE const char* boltfall_ui_point(const char* path) {
  static std::string answer;
  answer.clear();
  engine::Node* node = engine::Node::Find(path);
  auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || !node->ActiveInHierarchy()) return answer.c_str();
  const engine::Vec2 centre = rect->WorldRect().Center();
  char text[64];
  // The game's screen counts up from its bottom edge; the page counts down from its top.
  std::snprintf(text, sizeof text, "%.5f %.5f", centre.x / engine::Screen::Width(),
                1.0f - centre.y / engine::Screen::Height());
  answer = text;
  return answer.c_str();
}
