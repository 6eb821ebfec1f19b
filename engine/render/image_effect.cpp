/*
 * Only applies ENGINE_COMPONENT to ImageEffect, whose members are all defined inline.
 */
#include "engine/render/image_effect.hpp"

namespace engine {
ENGINE_COMPONENT(ImageEffect);
}  // namespace engine
