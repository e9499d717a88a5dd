// The same scene written for POV-Ray, to compare renderers on equal work.
#pragma once

#include <string>

#include "render/render_scene.h"

namespace hexaform::render::bench {

// POV-Ray 3.7 scene text equal to `scene` at width x height: the camera's vectors and film offset
// become POV's direction/right/up, light in linear space with no fall-off, ambient times the
// diffuse colour, Lambert diffuse, Blinn highlights (the mean of the specular colour, roughness
// 1/shininess), boxes under their placements, floors and meshes as one mesh2 each in local
// coordinates under theirs, as a POV-Ray user writes them.
std::string povScene(const RenderScene& scene, int width, int height);

}  // namespace hexaform::render::bench
