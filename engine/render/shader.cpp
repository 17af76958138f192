#include "engine/render/shader.h"

#include <map>

#include "engine/core/engine_state.h"

namespace engine {
namespace {
struct ShaderGlobals {
  std::map<std::string, float> values;
};
std::map<std::string, float>& Globals() { return EngineState::Current<ShaderGlobals>().values; }
}  // namespace

void Shader::SetGlobalFloat(const std::string& name, float value) { Globals()[name] = value; }

float Shader::GetGlobalFloat(const std::string& name) {
  const auto it = Globals().find(name);
  return it == Globals().end() ? 0.0f : it->second;
}

}  // namespace engine
