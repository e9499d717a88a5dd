// How fast the render step traces against what the ray tracer reaches on the same rays alone.
#pragma once

#include "render/render_scene.h"

namespace hexaform::render::bench {

struct TracingRates {
  double renderStep = 0;   // rays per second of a whole render call, its structure already built
  double embreeAlone = 0;  // rays per second inside the ray tracer's own calls on the same rays
};

// On `threads` threads, the best of `runs`. The ray tracer alone is timed inside the render's own
// tile loop, around each packet call of the same camera and shadow rays, and nothing else: its
// seconds summed over the threads, shared out among them.
TracingRates tracingRates(const RenderScene& scene, int width, int height, int samples, int threads,
                          int runs);

}  // namespace hexaform::render::bench
