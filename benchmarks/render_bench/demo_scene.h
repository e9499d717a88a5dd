// The benchmark's scene: a floor, spheres and boxes at several depths, a small triangle mesh and
// two shadow-casting lights.
#pragma once

#include "render/render_scene.h"

namespace hexaform::render::bench {

RenderScene demoScene();

}  // namespace hexaform::render::bench
