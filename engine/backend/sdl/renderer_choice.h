#pragma once
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// Which of SDL's renderers a window draws with. A GPU renderer when the machine has a GPU; SDL's
// own software renderer otherwise, which the drawing code is tuned for: a GL driver that
// rasterises on the CPU (Mesa's llvmpipe on a virtual display) costs some 90 MB and draws no
// faster. $BOLTFALL_RENDERER set to "gpu" or "software" forces either.
class RendererChoice {
 public:
  enum class Kind { Automatic, Gpu, Software };

  // The forced kind from $BOLTFALL_RENDERER; Automatic when unset or unknown (logged).
  static Kind FromEnvironment();
  static Kind Parse(const std::string& value, bool& known);
  // Whether a GL renderer's name (GL_RENDERER) is a rasteriser on the CPU.
  static bool IsSoftwareGlName(const std::string& name);
  // The window's renderer by `kind`, or null after a log line. Says which it took.
  static SDL_Renderer* Create(SDL_Window* window, Kind kind);

 private:
  // No render device that a GPU driver would open: on Linux, no DRI render node and no
  // proprietary device node.
  static bool NoGpuDevice();
  static std::string GlRendererName();
  static SDL_Renderer* CreateGpu(SDL_Window* window, bool keepSoftwareGl);
};

}  // namespace engine
