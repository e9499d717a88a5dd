/*
 * Builds an Embree geometry from a mesh, as quads where joining the split triangle pairs is worth
 * it and as plain triangles otherwise.
 */
#include "triangle_geometry.h"

#include <tbb/parallel_for.h>

#include <optional>

#include "joined_quads.h"

namespace hexaform::render {

RTCGeometry newTriangleGeometry(RTCDevice device, const Transform& placement, const Vertices& local,
                                const Triangles& triangles, bool eachTriangle) {
  if (triangles.empty()) return nullptr;
  // The pairs are looked for only when shading can do without single triangles. An empty optional
  // leaves joined false, so that case takes the triangle path too.
  const std::optional<JoinedQuads> quads =
      eachTriangle ? std::nullopt : std::optional<JoinedQuads>(std::in_place, triangles);
  const bool joined = quads && quads->worthJoining();
  RTCGeometry g =
      rtcNewGeometry(device, joined ? RTC_GEOMETRY_TYPE_QUAD : RTC_GEOMETRY_TYPE_TRIANGLE);
  auto* v = static_cast<float*>(rtcSetNewGeometryBuffer(
      g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), local.size()));
  // In pieces side by side: a large mesh's points would otherwise hold the build up on one
  // thread.
  tbb::parallel_for(tbb::blocked_range<std::size_t>(0, local.size(), 1 << 14),
                    [&](const tbb::blocked_range<std::size_t>& r) {
                      // Point i owns the three floats from 3 * i on, point 2 floats 6 to 8, so the
                      // pieces never write to the same place and need no lock.
                      for (std::size_t i = r.begin(); i < r.end(); ++i) {
                        const Vec3 p = placement.point(singlePrecision(local[i]));
                        v[3 * i] = p.x;
                        v[3 * i + 1] = p.y;
                        v[3 * i + 2] = p.z;
                      }
                    });
  if (joined) {
    quads->writeTo(static_cast<Quad*>(rtcSetNewGeometryBuffer(
        g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT4, sizeof(Quad), quads->count())));
  } else {
    // The const_cast is there because Embree takes a plain pointer to shared indices; the quads
    // above go into a buffer the geometry owns.
    rtcSetSharedGeometryBuffer(g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                               const_cast<std::array<std::uint32_t, 3>*>(triangles.data()), 0,
                               sizeof(triangles[0]), triangles.size());
  }
  return g;
}

}  // namespace hexaform::render
