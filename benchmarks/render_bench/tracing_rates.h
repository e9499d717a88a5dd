// How fast the render step traces against what the ray tracer reaches on the same rays alone.
#pragma once

#include "render/render_scene.h"

namespace hexaform::render::bench {

struct TracingRates {
  double renderStep = 0;   // rays per second of a whole render call, its structure already built
  double embreeAlone = 0;  // the same rays, recorded beforehand, traced by a minimal loop
  double insideCalls = 0;  // the render's own tracing calls alone, their seconds shared out
};

// On `threads` threads, the best of `runs`.
// - The ray tracer alone: the camera rays as the render aims them and the shadow rays as its
//   shading makes them, recorded a part of the picture at a time, then traced again by a loop
//   that does nothing else, on the wall clock; only those loops are timed.
// - Inside the render's calls: the seconds of each packet call during a render, summed over the
//   threads and shared out among them.
TracingRates tracingRates(const RenderScene& scene, int width, int height, int samples, int threads,
                          int runs);

}  // namespace hexaform::render::bench
