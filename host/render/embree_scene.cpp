#include "embree_scene.h"

#include <algorithm>
#include <cmath>

#include "lane_loops.h"
#include "sphere_geometry.h"
#include "triangle_geometry.h"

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
bool keepsRound(const Transform& t) {
  const float size = dot(t.x, t.x);
  const float tolerance = 1e-5f * size;
  return std::fabs(dot(t.y, t.y) - size) <= tolerance &&
         std::fabs(dot(t.z, t.z) - size) <= tolerance && std::fabs(dot(t.x, t.y)) <= tolerance &&
         std::fabs(dot(t.y, t.z)) <= tolerance && std::fabs(dot(t.z, t.x)) <= tolerance;
}

// The placement in the ray tracer's layout of an instance's transform.
void placeInstance(RTCGeometry instance, const Transform& t) {
  const float columns[12] = {t.x.x, t.x.y, t.x.z, t.y.x,      t.y.y,      t.y.z,
                             t.z.x, t.z.y, t.z.z, t.origin.x, t.origin.y, t.origin.z};
  rtcSetGeometryTransform(instance, 0, RTC_FORMAT_FLOAT3X4_COLUMN_MAJOR, columns);
}

// The structure among `structures` that holds the mesh's geometry, or null.
std::shared_ptr<const MeshStructure> holding(const MeshStructures& structures,
                                             const TriangleMesh& mesh) {
  const auto found = std::find_if(structures.begin(), structures.end(),
                                  [&](const auto& structure) { return structure->holds(mesh); });
  return found != structures.end() ? *found : nullptr;
}

}  // namespace

EmbreeScene::EmbreeScene(RTCDevice device, const RenderScene& scene, MeshPlacement meshes,
                         MeshStructures reusable)
    : device_(device), scene_(newScene(device)) {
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
  addMeshes(scene.meshes, meshes, std::move(reusable));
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

void EmbreeScene::addTriangles(const Transform& placement, const Vertices& local,
                               const Triangles& triangles, const Material& material) {
  if (RTCGeometry g = newTriangleGeometry(device_, placement, local, triangles, false))
    attach(g, {{material}, false, {}, nullptr});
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
  addInstance(unitSphere_.get(), {{s.material}, true, placement, nullptr});
}

void EmbreeScene::addInstance(RTCScene instanced, Surface surface) {
  RTCGeometry g = rtcNewGeometry(device_, RTC_GEOMETRY_TYPE_INSTANCE);
  rtcSetGeometryInstancedScene(g, instanced);
  placeInstance(g, surface.placement);
  attach(g, std::move(surface));
}

void EmbreeScene::addBox(const Box& b) {
  addTriangles(b.transform * Transform::scaling(b.size), kCubeCorners, kCubeFaces, b.material);
}

void EmbreeScene::addPlane(const Plane& p) {
  addTriangles(p.transform * Transform::scaling({p.width, 1, p.depth}), kSquareCorners,
               kSquareFaces, p.material);
}

void EmbreeScene::addWorldMesh(const TriangleMesh& m) {
  MeshGeometry built = newMeshGeometry(device_, m, m.transform);
  if (built.geometry)
    attach(built.geometry, {{m.material}, false, m.transform, std::move(built.textured)});
}

// Each mesh in world space, or as an instance of its structure: one that `reusable` holds, or one
// built now, once for all the scene's meshes that share its geometry. The structures nothing
// reuses are let go first, so that the old and the new are not held at once.
void EmbreeScene::addMeshes(const std::vector<TriangleMesh>& meshes, MeshPlacement placement,
                            MeshStructures reusable) {
  MeshStructures structures;
  for (const TriangleMesh& m : meshes)
    structures.push_back(placement.instances(m) ? holding(reusable, m) : nullptr);
  reusable.clear();
  for (std::size_t i = 0; i < meshes.size(); ++i) {
    const TriangleMesh& m = meshes[i];
    if (m.triangles->empty()) continue;
    if (!placement.instances(m)) {
      addWorldMesh(m);
      continue;
    }
    auto& structure = structures[i];
    if (!structure) structure = holding(meshes_, m);
    if (!structure) {
      structure = std::make_shared<const MeshStructure>(device_, m);
      ++meshesBuilt_;
    }
    if (std::find(meshes_.begin(), meshes_.end(), structure) == meshes_.end())
      meshes_.push_back(structure);
    addInstance(structure->handle(), {{m.material}, true, m.transform, structure->textured()});
  }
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

// Which surface each lane hit, its material, the imported surfaces among them, and the normals
// of instances turned into world space.
void EmbreeScene::lanesOf(const RTCRayHit8& h, PacketSurfaces& out,
                          const Surface** imported) const {
  for (int j = 0; j < 8; ++j) {
    out.material[j] = nullptr;
    out.emission[j] = {};
    imported[j] = nullptr;
    if (h.hit.geomID[j] == RTC_INVALID_GEOMETRY_ID) continue;
    const unsigned instance = h.hit.instID[0][j];
    const Surface& surface =
        surfaces_[instance != RTC_INVALID_GEOMETRY_ID ? instance : h.hit.geomID[j]];
    out.material[j] = &surface.materialOf(h.hit.primID[j]);
    if (surface.textured) imported[j] = &surface;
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
  const Surface* imported[8] = {};
  if (!out.one) lanesOf(h, out, imported);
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
    if (imported[j]) shadeImported(*imported[j], h, j, spread, out);
}

// An imported surface's lane: its material and glow at the hit, its normal from the mesh's
// normals (flat where it has none), facing the ray.
void EmbreeScene::shadeImported(const Surface& surface, const RTCRayHit8& h, int j, float spread,
                                PacketSurfaces& out) const {
  const Vec3 direction{h.ray.dir_x[j], h.ray.dir_y[j], h.ray.dir_z[j]};
  const Vec3 flat{out.normalX[j], out.normalY[j], out.normalZ[j]};
  const float reach = length(direction);
  const SurfaceShading shading = surface.textured->shade(
      surface.placement, surface.materials[0], h.hit.primID[j], h.hit.u[j], h.hit.v[j], flat,
      direction * (1 / reach), h.ray.tfar[j] * reach, spread);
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
