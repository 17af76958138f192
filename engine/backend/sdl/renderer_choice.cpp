#include "engine/backend/sdl/renderer_choice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

#ifdef __linux__
// A folder that cannot be opened sets ec and gives an empty range, so a missing /dev/dri counts as
// no match instead of throwing.
bool AnyEntryStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
  return false;
}
#endif

std::string NameOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "unknown";
}

}  // namespace

RendererChoice::Kind RendererChoice::Parse(const std::string& value, bool& known) {
  const std::string v = Lower(value);
  known = true;
  if (v == "gpu") return Kind::Gpu;
  if (v == "software") return Kind::Software;
  // An empty value counts as known, so a variable set to nothing chooses automatically without a
  // warning.
  known = v.empty() || v == "auto";
  return Kind::Automatic;
}

RendererChoice::Kind RendererChoice::FromEnvironment() {
  const char* value = std::getenv("BOLTFALL_RENDERER");
  if (!value) return Kind::Automatic;
  bool known = false;
  const Kind kind = Parse(value, known);
  if (!known)
    Log::Warning(std::string("BOLTFALL_RENDERER=") + value + " is neither gpu nor software; choosing by itself");
  return kind;
}

bool RendererChoice::IsSoftwareGlName(const std::string& name) {
  const std::string n = Lower(name);
  // Looked for anywhere in the name, since drivers add details around it: "llvmpipe (LLVM, 256
  // bits)" matches.
  for (const char* cpu : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "lavapipe", "swiftshader"})
    if (n.find(cpu) != std::string::npos) return true;
  return false;
}

bool RendererChoice::NoGpuDevice() {
#ifdef __linux__
  return !AnyEntryStartingWith("/dev/dri", "renderD") && !AnyEntryStartingWith("/dev", "nvidia");
#else
  // With no device nodes to look for, the automatic choice goes on to try an accelerated renderer.
  return false;
#endif
}

std::string RendererChoice::GlRendererName() {
  using GetString = const unsigned char* (*)(unsigned);
  // Needs a current GL context, so it is called right after the renderer is created. If the
  // function or the name is missing, the result is empty, which does not count as software.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Renderer* RendererChoice::CreateGpu(SDL_Window* window, bool keepSoftwareGl) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) return nullptr;
  const std::string name = NameOf(renderer);
  // The GL renderers leave their context current; the others (Direct3D, Metal) are GPUs.
  const std::string gl = name.rfind("opengl", 0) == 0 ? GlRendererName() : "";
  if (!keepSoftwareGl && IsSoftwareGlName(gl)) {
    // Destroyed before returning, because SDL allows a window one renderer at a time and the
    // software one could not be created beside it.
    SDL_DestroyRenderer(renderer);
    Log::Info("Renderer: " + gl + " draws on the CPU; SDL's software renderer instead");
    return nullptr;
  }
  Log::Info("Renderer: " + name + (gl.empty() ? "" : " (" + gl + ")"));
  return renderer;
}

SDL_Renderer* RendererChoice::Create(SDL_Window* window, Kind kind) {
  SDL_Renderer* renderer = nullptr;
  if (kind == Kind::Gpu || (kind == Kind::Automatic && !NoGpuDevice())) renderer = CreateGpu(window, kind == Kind::Gpu);
  if (!renderer && kind == Kind::Gpu) Log::Warning("No GPU renderer for the window; SDL's software renderer instead");
  if (!renderer) {
    // Left to itself, SDL would find out whether to show the software renderer's pixels through
    // a GL texture by opening a GL context, which loads the whole GL driver (60 MB on Mesa) for
    // good: they go to the window directly instead.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer) Log::Info("Renderer: software");
  }
  if (!renderer) Log::Error(std::string("Could not create a renderer: ") + SDL_GetError());
  return renderer;
}

}  // namespace engine
