// Triangles as one geometry of the ray tracer.
#pragma once

#include <embree3/rtcore.h>

#include "render_scene.h"

namespace hexaform::render {

// A new geometry, not yet committed: the points converted to the ray tracer's precision and placed
// by `placement`, once, straight into its buffer; triangles that come in pairs from split quads
// joined again, unless shading must know `eachTriangle`. The triangles are read where they are:
// they must outlive the geometry. Null for no triangles.
RTCGeometry newTriangleGeometry(RTCDevice device, const Transform& placement,
                                const Vertices& points, const Triangles& triangles,
                                bool eachTriangle);

}  // namespace hexaform::render
