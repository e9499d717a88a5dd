#include "render_preferences.h"

#include "render/null_renderer.h"
#include "render/ray_renderer.h"

namespace hexaform {

RenderPreferences::RenderPreferences() { choose("ray"); }
RenderPreferences::~RenderPreferences() = default;

bool RenderPreferences::choose(const std::string& kind) {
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
