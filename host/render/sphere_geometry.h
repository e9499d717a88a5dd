// Round spheres as a geometry whose hits the renderer finds itself: each sphere its own
// primitive with its own bounds, and a packet's rays tested side by side. The ray tracer's own
// point primitive tests every ray of a packet one at a time against all the spheres of a leaf.
#pragma once

#include <embree3/rtcore.h>

#include <vector>

#include "vector_math.h"

namespace hexaform::render {

struct RoundSphere {
  Vec3 center;
  float radius;
};

// A new, uncommitted geometry of the spheres, primitive i being spheres[i]; a hit's geometric
// normal points from the centre to the hit. The spheres are read where they are: they must
// outlive the geometry and not move.
RTCGeometry newSphereGeometry(RTCDevice device, const std::vector<RoundSphere>& spheres);

}  // namespace hexaform::render
