#include "embree_scene.h"

#include <tbb/parallel_for.h>

#include <cmath>
#include <cstring>
#include <optional>

#include "joined_quads.h"
#include "lane_loops.h"
#include "sphere_geometry.h"

namespace hexaform::render {

namespace {

// Corners of the unit cube around the origin and its faces, two triangles each.
const Vertices kCubeCorners = {{-.5, -.5, -.5}, {.5, -.5, -.5}, {.5, .5, -.5}, {-.5, .5, -.5},
                               {-.5, -.5, .5},  {.5, -.5, .5},  {.5, .5, .5},  {-.5, .5, .5}};
const Triangles kCubeFaces = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                              {3, 6, 2}, {3, 7, 6}, {0, 4, 7}, {0, 7, 3}, {1, 2, 6}, {1, 6, 5}};
const Vertices kSquareCorners = {{-.5, 0, -.5}, {.5, 0, -.5}, {.5, 0, .5}, {-.5, 0, .5}};
const Triangles kSquareFaces = {{0, 2, 1}, {0, 3, 2}};

EmbreeHandle committedUnitSphere(RTCDevice device) {
  EmbreeHandle scene(rtcNewScene(device));
  RTCGeometry sphere = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_SPHERE_POINT);
  auto* point = static_cast<float*>(rtcSetNewGeometryBuffer(
      sphere, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT4, 4 * sizeof(float), 1));
  point[0] = point[1] = point[2] = 0;
  point[3] = 1;
  rtcCommitGeometry(sphere);
  rtcAttachGeometry(scene.get(), sphere);
  rtcReleaseGeometry(sphere);
  rtcCommitScene(scene.get());
  return scene;
}

// True when the placement keeps spheres round: equal, perpendicular axes.
// Hits where a cut-out surface's alpha lets the ray through are no hits, for camera and shadow
// rays alike; blended alpha is dithered by a hash of the ray, so that samples average to it.
void passCutOut(const RTCFilterFunctionNArguments* args) {
  const auto* surface = static_cast<const TexturedSurface*>(args->geometryUserPtr);
  for (unsigned i = 0; i < args->N; ++i) {
    if (args->valid[i] != -1) continue;
    const unsigned triangle = RTCHitN_primID(args->hit, args->N, i);
    const float u = RTCHitN_u(args->hit, args->N, i), v = RTCHitN_v(args->hit, args->N, i);
    const float along[4] = {
        RTCRayN_dir_x(args->ray, args->N, i), RTCRayN_dir_y(args->ray, args->N, i),
        RTCRayN_org_x(args->ray, args->N, i) + u, RTCRayN_org_y(args->ray, args->N, i) + v};
    std::uint32_t h = 2166136261u;
    for (float f : along) {
      std::uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      h = (h ^ bits) * 16777619u;
    }
    h ^= h >> 15;
    const float dither = float(h >> 8) * (1.0f / 16777216.0f);
    if (!surface->covers(triangle, u, v, dither)) args->valid[i] = 0;
  }
}

void cutOut(RTCGeometry g, const TexturedSurface& surface) {
  rtcSetGeometryUserData(g, const_cast<TexturedSurface*>(&surface));
  rtcSetGeometryIntersectFilterFunction(g, passCutOut);
  rtcSetGeometryOccludedFilterFunction(g, passCutOut);
}

bool keepsRound(const Transform& t) {
  const float size = dot(t.x, t.x);
  const float tolerance = 1e-5f * size;
  return std::fabs(dot(t.y, t.y) - size) <= tolerance &&
         std::fabs(dot(t.z, t.z) - size) <= tolerance && std::fabs(dot(t.x, t.y)) <= tolerance &&
         std::fabs(dot(t.y, t.z)) <= tolerance && std::fabs(dot(t.z, t.x)) <= tolerance;
}

}  // namespace

EmbreeScene::EmbreeScene(RTCDevice device, const RenderScene& scene)
    : device_(device), scene_(rtcNewScene(device)) {
  rtcSetSceneBuildQuality(scene_.get(), RTC_BUILD_QUALITY_HIGH);
  // Leaves that refer to the triangle buffers instead of holding copies of every corner: for a
  // mesh of a million triangles about 70 MiB less at the peak, and a faster build. Robust
  // intersection: without it rays along an edge shared by two large triangles (a floor far
  // wider than the view) can slip between them and show the background.
  rtcSetSceneFlags(scene_.get(), RTC_SCENE_FLAG_COMPACT | RTC_SCENE_FLAG_ROBUST);
  // Round spheres go into one geometry in world space; only stretched ones need an instance,
  // which costs every ray a second level of traversal.
  std::vector<const Sphere*> round;
  for (const auto& s : scene.spheres) {
    if (keepsRound(s.transform)) {
      round.push_back(&s);
      continue;
    }
    if (!unitSphere_) unitSphere_ = committedUnitSphere(device);
    addSphereInstance(s);
  }
  addRoundSpheres(round);
  for (const auto& b : scene.boxes) addBox(b);
  for (const auto& p : scene.planes) addPlane(p);
  for (const auto& m : scene.meshes) addMesh(m);
  rtcCommitScene(scene_.get());
  if (rtcGetDeviceError(device) != RTC_ERROR_NONE)
    error_ = "the ray tracer could not build the scene (out of memory?)";
}

void EmbreeScene::attach(RTCGeometry geometry, Surface surface) {
  rtcCommitGeometry(geometry);
  const unsigned id = rtcAttachGeometry(scene_.get(), geometry);
  rtcReleaseGeometry(geometry);
  if (id >= surfaces_.size()) surfaces_.resize(id + 1);
  surfaces_[id] = std::move(surface);
}

const float* EmbreeScene::addTriangles(const Transform& placement, const Vertices& local,
                                       const Triangles& triangles, const Material& material,
                                       const TriangleMesh* textured) {
  if (triangles.empty()) return nullptr;
  // A surface shaded by triangle keeps its triangles as they are.
  const bool byTriangle = textured && TexturedSurface::shadedByTriangle(*textured->surface);
  const std::optional<JoinedQuads> quads =
      byTriangle ? std::nullopt : std::optional<JoinedQuads>(std::in_place, triangles);
  const bool joined = quads && quads->worthJoining();
  RTCGeometry g =
      rtcNewGeometry(device_, joined ? RTC_GEOMETRY_TYPE_QUAD : RTC_GEOMETRY_TYPE_TRIANGLE);
  auto* v = static_cast<float*>(rtcSetNewGeometryBuffer(
      g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), local.size()));
  // Converted to the ray tracer's precision here, once per build, straight into its buffer, in
  // pieces side by side: a large mesh's points would otherwise hold the build up on one thread.
  tbb::parallel_for(tbb::blocked_range<std::size_t>(0, local.size(), 1 << 14),
                    [&](const tbb::blocked_range<std::size_t>& r) {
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
    // Read where it is, not copied: the triangles outlive the scene.
    rtcSetSharedGeometryBuffer(g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                               const_cast<std::array<std::uint32_t, 3>*>(triangles.data()), 0,
                               sizeof(triangles[0]), triangles.size());
  }
  Surface surface{{material}, false, {}, nullptr};
  if (textured) {
    surface.textured = std::make_shared<const TexturedSurface>(*textured, v);
    if (surface.textured->cutsOut()) cutOut(g, *surface.textured);
  }
  attach(g, std::move(surface));
  return v;
}

void EmbreeScene::addRoundSpheres(const std::vector<const Sphere*>& spheres) {
  if (spheres.empty()) return;
  Surface surface;
  for (const Sphere* s : spheres) {
    roundSpheres_.push_back({s->transform.point(s->center), s->radius * length(s->transform.x)});
    surface.materials.push_back(s->material);
  }
  attach(newSphereGeometry(device_, roundSpheres_), std::move(surface));
}

void EmbreeScene::addSphereInstance(const Sphere& s) {
  // One unit sphere, instanced under the sphere's own placement: that makes ellipsoids.
  const Transform placement = s.transform * Transform::translation(s.center) *
                              Transform::scaling({s.radius, s.radius, s.radius});
  const float columns[12] = {placement.x.x,      placement.x.y,      placement.x.z,
                             placement.y.x,      placement.y.y,      placement.y.z,
                             placement.z.x,      placement.z.y,      placement.z.z,
                             placement.origin.x, placement.origin.y, placement.origin.z};
  RTCGeometry g = rtcNewGeometry(device_, RTC_GEOMETRY_TYPE_INSTANCE);
  rtcSetGeometryInstancedScene(g, unitSphere_.get());
  rtcSetGeometryTransform(g, 0, RTC_FORMAT_FLOAT3X4_COLUMN_MAJOR, columns);
  attach(g, {{s.material}, true, placement});
}

void EmbreeScene::addBox(const Box& b) {
  addTriangles(b.transform * Transform::scaling(b.size), kCubeCorners, kCubeFaces, b.material);
}

void EmbreeScene::addPlane(const Plane& p) {
  addTriangles(p.transform * Transform::scaling({p.width, 1, p.depth}), kSquareCorners,
               kSquareFaces, p.material);
}

void EmbreeScene::addMesh(const TriangleMesh& m) {
  addTriangles(m.transform, *m.vertices, *m.triangles, m.material, m.surface ? &m : nullptr);
}

// The material every lane of the packet hit when it is one plain surface's only material, else
// null.
const Material* EmbreeScene::oneMaterial(const RTCRayHit8& h) const {
  bool same = h.hit.geomID[0] != RTC_INVALID_GEOMETRY_ID;
  for (int j = 0; j < 8; ++j)
    same &= (h.hit.geomID[j] == h.hit.geomID[0]) & (h.hit.instID[0][j] == h.hit.instID[0][0]) &
            (h.hit.primID[j] == h.hit.primID[0]);
  if (!same) return nullptr;
  const unsigned instance = h.hit.instID[0][0];
  const Surface& surface =
      surfaces_[instance != RTC_INVALID_GEOMETRY_ID ? instance : h.hit.geomID[0]];
  if (surface.textured || surface.instanced) return nullptr;
  return &surface.materialOf(h.hit.primID[0]);
}

// Which surface each lane hit, its material, and the normals of instances turned into world
// space.
void EmbreeScene::lanesOf(const RTCRayHit8& h, PacketSurfaces& out,
                          const TexturedSurface** textured) const {
  for (int j = 0; j < 8; ++j) {
    out.material[j] = nullptr;
    out.emission[j] = {};
    textured[j] = nullptr;
    if (h.hit.geomID[j] == RTC_INVALID_GEOMETRY_ID) continue;
    const unsigned instance = h.hit.instID[0][j];
    const Surface& surface =
        surfaces_[instance != RTC_INVALID_GEOMETRY_ID ? instance : h.hit.geomID[j]];
    out.material[j] = &surface.materialOf(h.hit.primID[j]);
    textured[j] = surface.textured.get();
    if (!surface.instanced) continue;
    storeLane(out.normalX, out.normalY, out.normalZ, j,
              surface.placement.normal({out.normalX[j], out.normalY[j], out.normalZ[j]}));
  }
}

LANE_LOOPS void EmbreeScene::surfacesOf(const RTCRayHit8& h, float spread,
                                        PacketSurfaces& out) const {
  for (int j = 0; j < 8; ++j) {
    out.normalX[j] = h.hit.Ng_x[j];
    out.normalY[j] = h.hit.Ng_y[j];
    out.normalZ[j] = h.hit.Ng_z[j];
  }
  // Lane by lane only where the packet hit several surfaces: a packet's loads after stores of
  // single lanes wait for each.
  out.one = oneMaterial(h);
  const TexturedSurface* textured[8] = {};
  if (!out.one) lanesOf(h, out, textured);
  // The rest side by side over the lanes, without branches so that the lanes run together.
  for (int j = 0; j < 8; ++j) {
    const Vec3 direction{h.ray.dir_x[j], h.ray.dir_y[j], h.ray.dir_z[j]};
    const Vec3 normal = unitOrSame(Vec3{out.normalX[j], out.normalY[j], out.normalZ[j]});
    const float side = dot(normal, direction) > 0 ? -1.0f : 1.0f;  // surfaces are two-sided
    const Vec3 origin{h.ray.org_x[j], h.ray.org_y[j], h.ray.org_z[j]};
    const Vec3 point = origin + direction * h.ray.tfar[j];
    storeLane(out.normalX, out.normalY, out.normalZ, j, normal * side);
    storeLane(out.pointX, out.pointY, out.pointZ, j, point);
  }
  for (int j = 0; j < 8; ++j)
    if (textured[j]) shadeImported(*textured[j], h, j, spread, out);
}

// An imported surface's lane: its material and glow at the hit, its normal from the mesh's
// normals (flat where it has none), facing the ray.
void EmbreeScene::shadeImported(const TexturedSurface& surface, const RTCRayHit8& h, int j,
                                float spread, PacketSurfaces& out) const {
  const Vec3 direction{h.ray.dir_x[j], h.ray.dir_y[j], h.ray.dir_z[j]};
  const Vec3 flat{out.normalX[j], out.normalY[j], out.normalZ[j]};
  const float reach = length(direction);
  const SurfaceShading shading =
      surface.shade(h.hit.primID[j], h.hit.u[j], h.hit.v[j], flat, direction * (1 / reach),
                    h.ray.tfar[j] * reach, spread);
  out.shaded[j] = shading.material;
  out.material[j] = &out.shaded[j];
  out.emission[j] = shading.emission;
  Vec3 smooth = normalize(shading.normal);
  if (dot(smooth, smooth) < 0.5f) return;  // no normals there: flat
  if (dot(smooth, direction) > 0) smooth = -smooth;
  out.normalX[j] = smooth.x;
  out.normalY[j] = smooth.y;
  out.normalZ[j] = smooth.z;
}

}  // namespace hexaform::render
