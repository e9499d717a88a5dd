/*
 * Builds the renderer chosen by name. The constructor picks "ray", and an unknown name returns
 * false with the current renderer and kind kept.
 */
#include "rendering.h"

#include "render/null_renderer.h"
#include "render/ray_renderer.h"

namespace hexaform {

Rendering::Rendering() { choose("ray"); }
Rendering::~Rendering() = default;

bool Rendering::choose(const std::string& kind) {
  if (kind == "ray")
    renderer_ = std::make_unique<render::RayRenderer>();
  else if (kind == "null")
    renderer_ = std::make_unique<render::NullRenderer>();
  else
    return false;
  kind_ = kind;
  return true;
}

}  // namespace hexaform
