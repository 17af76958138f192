// Programs run from the build tree (the tests, the bench, the studio tools) read the game's
// content where the build keeps it: this build's generated content (sounds, fonts, icon) first,
// then the source tree's (levels, scripts). Done before main, so that a program with a library's
// main (the test and benchmark runners) finds them too, and every engine it makes starts there.
#include "engine/resources/resources.h"

namespace {

const bool kRootsSet = [] {
  engine::Resources::SetProgramSearchRoots({BOLTFALL_GENERATED_CONTENT_DIR, BOLTFALL_CONTENT_DIR});
  return true;
}();

}  // namespace
