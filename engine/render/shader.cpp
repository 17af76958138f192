/*
 * Keeps named floats in one process-wide map, created on first use; reading an unknown name does
 * not add an entry.
 */
#include "engine/render/shader.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, float>& Globals() {
  static std::map<std::string, float> globals;
  return globals;
}
}  // namespace

void Shader::SetGlobalFloat(const std::string& name, float value) { Globals()[name] = value; }

float Shader::GetGlobalFloat(const std::string& name) {
  const auto it = Globals().find(name);
  return it == Globals().end() ? 0.0f : it->second;
}

}  // namespace engine
