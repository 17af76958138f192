#include "platform/web/web_page.h"

#include <emscripten.h>

#include <cstdio>
#include <cstddef>
#include <string>

#include "app/page_address.h"
#include "engine/core/host_hooks.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/store/preference_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/store/prefs.h"

void WebPage::ReportOutcome(const PlayScript::Summary& summary) {
  const std::string line = summary.Line();
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  EM_ASM(
      {
        if (Module.onScriptEnd) Module.onScriptEnd(UTF8ToString($0), UTF8ToString($1));
      },
      line.c_str(), summary.state.c_str());
}

std::vector<std::string> WebPage::CommandLine(const char* program) {
  // Read here rather than handed over by the page's script, so that what a link may ask is
  // decided in one place, which the native tests check.
  std::string search(static_cast<std::size_t>(EM_ASM_INT({ return lengthBytesUTF8(location.search); })), '\0');
  EM_ASM({ stringToUTF8(location.search, $0, $1); }, search.data(), static_cast<int>(search.size()) + 1);
  const PageAddress address = PageAddress::Read(search);
  for (const std::string& refusal : address.refusals) std::fprintf(stderr, "%s\n", refusal.c_str());
  std::vector<std::string> line{program};
  line.insert(line.end(), address.arguments.begin(), address.arguments.end());
  return line;
}

void WebPage::InstallHooks() {
  // A page's files are in its memory until the page copies them to the browser's storage; it
  // does so (in the background) when told of each save.
  engine::HostHooks::OnStoreSaved([] { EM_ASM(if (Module.onStoreSaved) Module.onStoreSaved();); });
  engine::HostHooks::OnFirstFrame([] { EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame();); });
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

extern "C" EMSCRIPTEN_KEEPALIVE const char* boltfall_world_point(float x, float y) {
  static std::string answer;
  answer.clear();
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return answer.c_str();
  const engine::Vec2 screen = camera->WorldToScreenPoint({x, y, 0});
  char text[64];
  std::snprintf(text, sizeof text, "%.5f %.5f", screen.x / engine::Screen::Width(),
                1.0f - screen.y / engine::Screen::Height());
  answer = text;
  return answer.c_str();
}
