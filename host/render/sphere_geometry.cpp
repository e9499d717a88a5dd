/*
 * Lets Embree trace exact spheres as user primitives, through one callback for a sphere's bounds
 * and two that test a packet of N rays against it. They get the caller's vector back through the
 * geometry's user pointer and pick the sphere by primID. Both ray tests share nearestHit, so
 * closest-hit and shadow queries agree on where a sphere lies, and they answer in the packet
 * itself.
 */
#include "sphere_geometry.h"

#include <cmath>
#include <limits>

namespace hexaform::render {

namespace {

void boundsOf(const RTCBoundsFunctionArguments* args) {
  const auto& spheres = *static_cast<const std::vector<RoundSphere>*>(args->geometryUserPtr);
  const RoundSphere& s = spheres[args->primID];
  *args->bounds_o = {s.center.x - s.radius, s.center.y - s.radius, s.center.z - s.radius, 0,
                     s.center.x + s.radius, s.center.y + s.radius, s.center.z + s.radius, 0};
}

// The nearest distance along the ray, in units of its direction, at which it meets the sphere
// inside [near, far]; infinity when it does not. The discriminant is taken from the ray's closest
// approach to the centre, which keeps its precision for spheres small beside their distance.
float nearestHit(const RoundSphere& s, Vec3 origin, Vec3 direction, float near, float far) {
  // A unit sphere at the origin, met from (0, 0, -3) along (0, 0, 1), gives along -3, closest zero
  // and h 1, so entry 2 and exit 4.
  const Vec3 toOrigin = origin - s.center;
  const float a = dot(direction, direction);
  const float along = dot(toOrigin, direction) / a;  // minus the distance to the closest approach
  const Vec3 closest = toOrigin - direction * along;
  const float h2 = s.radius * s.radius - dot(closest, closest);
  constexpr float kMiss = std::numeric_limits<float>::infinity();
  // Negated so that a NaN, as from a direction of zero length, is a miss too.
  if (!(h2 >= 0)) return kMiss;
  const float h = std::sqrt(h2 / a);
  const float entry = -along - h, exit = -along + h;
  if (entry >= near && entry <= far) return entry;
  // The far side counts when the ray starts inside the sphere or `near` lies past the entry.
  if (exit >= near && exit <= far) return exit;
  return kMiss;
}

struct LaneRay {
  Vec3 origin, direction;
  float near, far;
};

LaneRay laneRay(RTCRayN* ray, unsigned n, unsigned i) {
  return {{RTCRayN_org_x(ray, n, i), RTCRayN_org_y(ray, n, i), RTCRayN_org_z(ray, n, i)},
          {RTCRayN_dir_x(ray, n, i), RTCRayN_dir_y(ray, n, i), RTCRayN_dir_z(ray, n, i)},
          RTCRayN_tnear(ray, n, i),
          RTCRayN_tfar(ray, n, i)};
}

void intersect(const RTCIntersectFunctionNArguments* args) {
  const auto& spheres = *static_cast<const std::vector<RoundSphere>*>(args->geometryUserPtr);
  const RoundSphere& s = spheres[args->primID];
  RTCRayN* ray = RTCRayHitN_RayN(args->rayhit, args->N);
  RTCHitN* hit = RTCRayHitN_HitN(args->rayhit, args->N);
  for (unsigned i = 0; i < args->N; ++i) {
    if (args->valid[i] == 0) continue;
    const LaneRay r = laneRay(ray, args->N, i);
    const float t = nearestHit(s, r.origin, r.direction, r.near, r.far);
    // A miss leaves the lane untouched, so a hit already found on another primitive stands.
    if (t == std::numeric_limits<float>::infinity()) continue;
    const Vec3 normal = r.origin + r.direction * t - s.center;
    // Shortening the ray keeps primitives tested later from replacing this hit with a farther one.
    RTCRayN_tfar(ray, args->N, i) = t;
    RTCHitN_Ng_x(hit, args->N, i) = normal.x;
    RTCHitN_Ng_y(hit, args->N, i) = normal.y;
    RTCHitN_Ng_z(hit, args->N, i) = normal.z;
    RTCHitN_u(hit, args->N, i) = 0;
    RTCHitN_v(hit, args->N, i) = 0;
    RTCHitN_primID(hit, args->N, i) = args->primID;
    RTCHitN_geomID(hit, args->N, i) = args->geomID;
    // Embree leaves a user geometry's instance ids to its callback; they tell which instance was
    // being traversed.
    for (unsigned level = 0; level < RTC_MAX_INSTANCE_LEVEL_COUNT; ++level)
      RTCHitN_instID(hit, args->N, i, level) = args->context->instID[level];
  }
}

void occluded(const RTCOccludedFunctionNArguments* args) {
  const auto& spheres = *static_cast<const std::vector<RoundSphere>*>(args->geometryUserPtr);
  const RoundSphere& s = spheres[args->primID];
  for (unsigned i = 0; i < args->N; ++i) {
    if (args->valid[i] == 0) continue;
    const LaneRay r = laneRay(args->ray, args->N, i);
    // Any hit in range will do: a tfar of minus infinity is Embree's mark for a blocked ray, which
    // TileTracer::finish looks for.
    if (nearestHit(s, r.origin, r.direction, r.near, r.far) !=
        std::numeric_limits<float>::infinity())
      RTCRayN_tfar(args->ray, args->N, i) = -std::numeric_limits<float>::infinity();
  }
}

}  // namespace

RTCGeometry newSphereGeometry(RTCDevice device, const std::vector<RoundSphere>& spheres) {
  RTCGeometry g = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_USER);
  rtcSetGeometryUserPrimitiveCount(g, unsigned(spheres.size()));
  // The cast only satisfies Embree's void* parameter; the callbacks read the vector as const.
  rtcSetGeometryUserData(g, const_cast<std::vector<RoundSphere>*>(&spheres));
  rtcSetGeometryBoundsFunction(g, boundsOf, nullptr);
  rtcSetGeometryIntersectFunction(g, intersect);
  rtcSetGeometryOccludedFunction(g, occluded);
  return g;
}

}  // namespace hexaform::render
