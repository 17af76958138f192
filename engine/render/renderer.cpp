/*
 * Resolves the optional material to a reference, sparing callers a null check.
 */
#include "engine/render/renderer.h"

namespace engine {

const Material& Renderer::EffectiveMaterial() const { return material ? *material : *Material::DefaultSprite(); }

}  // namespace engine
