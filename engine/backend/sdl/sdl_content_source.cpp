#include "engine/backend/sdl/sdl_content_source.h"

#include <SDL.h>

#include <sstream>
#include <string>

namespace engine {
namespace {

struct RwCloser {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using Rw = std::unique_ptr<SDL_RWops, RwCloser>;

Rw OpenRw(const std::string& file) { return Rw(SDL_RWFromFile(file.c_str(), "rb")); }

}  // namespace

// A folder opens as a stream on Linux and even has a size, but nothing can be read from it.
bool SdlContentSource::IsFile(const std::string& file) const {
  Rw rw = OpenRw(file);
  if (!rw) return false;
  const Sint64 size = SDL_RWsize(rw.get());
  char first;
  return size == 0 || (size > 0 && SDL_RWread(rw.get(), &first, 1, 1) == 1);
}

std::unique_ptr<std::istream> SdlContentSource::Open(const std::string& file) const {
  Rw rw = OpenRw(file);
  if (!rw) return nullptr;
  std::string bytes;
  char chunk[16384];
  for (size_t n; (n = SDL_RWread(rw.get(), chunk, 1, sizeof chunk)) > 0;) bytes.append(chunk, n);
  return std::make_unique<std::istringstream>(std::move(bytes));
}

}  // namespace engine
