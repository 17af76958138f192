#include "platform/level_share.h"

#include <cstdio>

#include "engine/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

std::string LevelShare::Publish(const std::string& link) {
  const std::string query = Query(link);
#ifdef __EMSCRIPTEN__
  // Only the search part changes: the page is not reloaded, and the address bar shows the link.
  EM_ASM({ history.replaceState(null, "", location.pathname + UTF8ToString($0)); }, query.c_str());
  return "The page's address is now the level's link (" + std::to_string(query.size()) +
         " characters): copy it to share";
#else
  std::printf("%s\n", query.c_str());
  std::fflush(stdout);
  engine::Log::Info("Level link: " + query);
  return "Link printed (" + std::to_string(query.size()) + " characters): open the page with " + query.substr(0, 24) +
         "...";
#endif
}
