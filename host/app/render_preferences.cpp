/*
 * Holds the renderer in use and lays the run's own choices over the settings of each render. The
 * ray tracer is chosen at construction, so there is a renderer from the start.
 */
#include "render_preferences.h"

#include "render/null_renderer.h"
#include "render/ray_renderer.h"
#include "render/scene_adapter.h"

namespace hexaform {

RenderPreferences::RenderPreferences() { choose("ray"); }
RenderPreferences::~RenderPreferences() = default;

bool RenderPreferences::choose(const std::string& kind) {
  // A switch destroys the former renderer, and references from renderer() end with it. An unknown
  // name changes nothing.
  if (kind == "ray")
    renderer_ = std::make_unique<render::RayRenderer>();
  else if (kind == "null")
    renderer_ = std::make_unique<render::NullRenderer>();
  else
    return false;
  kind_ = kind;
  return true;
}

render::SequenceSettings RenderPreferences::sequenceOf(const scene::Settings& settings,
                                                       const std::filesystem::path& folder) const {
  render::SequenceSettings sequence = render::sequenceSettingsOf(settings, folder);
  if (samples_) sequence.image.samplesPerPixel = *samples_;
  sequence.skipFinished = skipFinished_;
  sequence.runFiles = runFiles_;
  return sequence;
}

}  // namespace hexaform
