// The flat description the renderer draws: one camera, point lights with an ambient term, and
// primitives placed in world space, each with a simple material. Filled by the caller (for a
// document, by evaluating it at the frame's time); the renderer never sees a document.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scene/math.h"
#include "scene/model/surface.h"
#include "vector_math.h"

namespace hexaform::render {

using Color = Vec3;  // linear RGB, 1 is full intensity

// A pinhole camera with a physical sensor.
//
// Orientation: `right`, `up` and `forward` are world-space directions; the camera looks along
// `forward`, image columns grow along `right` and image rows grow against `up`. They are
// normalised before use and must be mutually non-parallel.
//
// The sensor is `sensorWidth` millimetres wide; its height follows from the image's aspect (pixels
// are square). `focalLength` is the lens-to-sensor distance in millimetres, so the horizontal field
// of view is 2 atan(sensorWidth / (2 focalLength)).
//
// Film offset shifts the optical centre on the sensor, as a shift lens does; off-axis stereo rigs
// use it so that the zero-parallax window fills the same part of every view. `filmOffsetX` is a
// fraction of the image width: a positive value moves the image window towards `right`, so the
// picture content moves left by filmOffsetX * width pixels. `filmOffsetY` is a fraction of the
// image height: a positive value moves the window towards `up`, and the content moves down by
// filmOffsetY * height pixels. With both 0 a point on the optical axis lands at the image centre.
struct Camera {
  Vec3 position{0, 0, 0};
  Vec3 right{1, 0, 0};
  Vec3 up{0, 1, 0};
  Vec3 forward{0, 0, 1};
  float focalLength = 36.0f;  // mm
  float sensorWidth = 36.0f;  // mm
  float filmOffsetX = 0.0f;
  float filmOffsetY = 0.0f;
};

// A camera at `position` looking at `target`, its `up` as close to `worldUp` as the view allows.
Camera cameraLookingAt(Vec3 position, Vec3 target, Vec3 worldUp = {0, 1, 0});

// Lights do not fall off with distance: a light lights a surface at any distance the same.
struct PointLight {
  Vec3 position{};
  Color color{1, 1, 1};
  float intensity = 1.0f;
  bool castsShadows = true;
};

// Lambert diffuse plus an optional Blinn-Phong highlight (off while `specular` is black).
struct Material {
  Color diffuse{0.8f, 0.8f, 0.8f};
  Color specular{0, 0, 0};
  float shininess = 32.0f;
  bool operator==(const Material&) const = default;
};

// A sphere of `radius` around `center`, both in local space; a non-uniform transform makes it an
// ellipsoid.
struct Sphere {
  Transform transform;
  Material material;
  Vec3 center{};
  float radius = 1.0f;
  bool operator==(const Sphere&) const = default;
};

// A box of full edge lengths `size`, centred on the local origin.
struct Box {
  Transform transform;
  Material material;
  Vec3 size{1, 1, 1};
  bool operator==(const Box&) const = default;
};

// A rectangular floor: the local XZ plane, facing local +Y, `width` along X and `depth` along Z,
// centred on the local origin. Make it large for an endless floor.
struct Plane {
  Transform transform;
  Material material;
  float width = 1000.0f;
  float depth = 1000.0f;
  bool operator==(const Plane&) const = default;
};

// A mesh's points in double precision, as a document holds them: the render scene refers to the
// document's own points, and the ray tracer converts them once, when it places them.
using Vertices = std::vector<scene::Vec3>;
using Triangles = std::vector<std::array<std::uint32_t, 3>>;

// A mesh point in the ray tracer's precision.
inline Vec3 singlePrecision(const scene::Vec3& p) { return {float(p.x), float(p.y), float(p.z)}; }

// Triangles over shared vertices in local space; each index refers to `vertices`. Both are
// unchanging buffers held by reference: a scene kept for reuse, its copies and the document's
// mesh share them instead of copying a large mesh. Never null. Never change a buffer in place: a
// buffer the renderer has seen is known by where it is and who holds it, and not looked at again.
struct TriangleMesh {
  Transform transform;
  Material material;
  std::shared_ptr<const Vertices> vertices = std::make_shared<const Vertices>();
  std::shared_ptr<const Triangles> triangles = std::make_shared<const Triangles>();
  // An imported mesh's normals, texture coordinates and materials (see surface_shading.h), or
  // null: flat, in `material`. Compared by identity.
  std::shared_ptr<const scene::Surface> surface;
  // By content; shared buffers are equal at once.
  bool operator==(const TriangleMesh& other) const;
};

// Whether both meshes have the same points, triangles and surface, wherever they are placed and
// whatever their material.
bool sameGeometry(const TriangleMesh& a, const TriangleMesh& b);

struct RenderScene {
  Camera camera;
  std::vector<PointLight> lights;
  Color ambient{0.05f, 0.05f, 0.05f};  // added to every surface, times its diffuse colour
  Color background{0, 0, 0};           // where no surface is hit; alpha is 0 there
  std::vector<Sphere> spheres;
  std::vector<Box> boxes;
  std::vector<Plane> planes;
  std::vector<TriangleMesh> meshes;
};

// Why the scene cannot be rendered (a camera that sees nothing, a mesh index past its vertices, a
// value that is not finite, ...), or an empty string when it can.
std::string sceneProblem(const RenderScene& scene);

// True when both scenes hold the same shapes with the same placements and materials: what the
// ray tracer builds its acceleration structure from. Camera, lights and colours may differ.
bool sameShapes(const RenderScene& a, const RenderScene& b);

// The shapes of the scene alone, without camera or lights.
RenderScene shapesOf(const RenderScene& scene);

}  // namespace hexaform::render
