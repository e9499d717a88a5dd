// Scene objects: a tree of named objects, each with its placement, its type's parameters, user
// data and animation tracks.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hxf_document_codes.h"
#include "math.h"
#include "model/surface.h"
#include "time.h"
#include "value.h"

namespace hexaform::scene {

enum class ObjectType { Null, Camera, Light, Sphere, Cube, Plane, Mesh };

// The type's name in scene files: null, camera, light, sphere, cube, plane, mesh.
std::string_view typeName(ObjectType type);
std::optional<ObjectType> typeFromName(std::string_view name);

struct Color {
  double r = 1, g = 1, b = 1;
  bool operator==(const Color&) const = default;
};

// The camera model (see camera.h): a pinhole looking along local +Z. Focal length and sensor
// width in millimetres; film offsets are shifts of the sensor in units of the image width
// (+X right, +Y up).
struct CameraParams {
  double focal = 36;
  double sensorWidth = 36;
  double filmOffsetX = 0;
  double filmOffsetY = 0;
  bool operator==(const CameraParams&) const = default;
};

// A point light shines from its position; a distant light along its local +Z.
enum class LightKind { Point, Distant };

struct LightParams {
  LightKind kind = LightKind::Point;
  Color color;
  double intensity = 1;
  bool shadow = true;
  bool operator==(const LightParams&) const = default;
};

// Sizes in scene units, centred on the origin: a sphere of `radius`; a cube of `size`; a plane
// of size.x by size.z in the local XZ plane, facing +Y.
struct PrimitiveParams {
  double radius = 50;
  Vec3 size{100, 100, 100};
  bool operator==(const PrimitiveParams&) const = default;
};

struct Material {
  Color color{0.8, 0.8, 0.8};
  double diffuse = 1;     // share of light reflected diffusely
  double specular = 0.2;  // strength of the highlight
  bool operator==(const Material&) const = default;
};

// The points and triangles of a mesh, in local coordinates. An imported mesh also brings its
// surface: per-point normals and texture coordinates, and a material for each triangle.
struct MeshShape {
  std::vector<Vec3> points;
  std::vector<std::array<uint32_t, 3>> triangles;
  Surface surface;
  bool operator==(const MeshShape&) const = default;
};

// Where an imported mesh comes from: a model file (relative to the scene's folder, or absolute)
// and the node inside it, as the child indices from its root node ("" for the root, "0/2").
struct AssetRef {
  std::string file;
  std::string node;
  bool operator==(const AssetRef&) const = default;
};

// A triangle mesh. Its shape is never changed in place, only replaced, so that copies of the
// object (a document copied for a render, an undo step) share one shape however large it is.
// `source` names the mesh file it was imported from, if any (kept for the user; the shape is the
// mesh).
class Mesh {
 public:
  const std::vector<Vec3>& points() const { return shape_->points; }
  const std::vector<std::array<uint32_t, 3>>& triangles() const { return shape_->triangles; }
  // The shape for a reader that outlives this mesh; never null.
  const std::shared_ptr<const MeshShape>& shape() const { return shape_; }
  void setShape(MeshShape shape);
  // Shares a shape another mesh (or a model) holds; null for none.
  void shareShape(std::shared_ptr<const MeshShape> shape);

  std::string source;
  // Set for a mesh imported from a model: saved as this reference, not as its points.
  AssetRef asset;
  // Shapes are compared by content; a shared one is equal at once.
  bool operator==(const Mesh& other) const;

 private:
  std::shared_ptr<const MeshShape> shape_ = emptyShape();
  static const std::shared_ptr<const MeshShape>& emptyShape();
};

// One user-defined parameter of an object.
struct UserData {
  int32_t id = 0;
  std::string name;
  Value value = int32_t{0};
  // An int entry that picks one of these, by number from 0 ("Off", "On"); none: a plain number.
  std::vector<std::string> choices;
  bool operator==(const UserData&) const = default;
};

// How the value goes from a key to the next one.
enum class Interpolation { Linear, Step };

struct Key {
  Time time;
  double value = 0;
  Interpolation interpolation = Interpolation::Linear;
  bool operator==(const Key&) const = default;
};

// Animation of one channel (see channels.h); keys in strictly increasing time.
struct Track {
  std::string channel;
  std::vector<Key> keys;
  bool operator==(const Track&) const = default;
  // Adds a key, or replaces the key at the same time, keeping the order.
  void setKey(Key key);
};

// Everything of an object except its place in the tree. Parameters of other types than the
// object's are kept but unused.
struct ObjectData {
  std::string name;
  ObjectType type = ObjectType::Null;
  Transform transform;
  int32_t editorMode = MODE_UNDEF;
  int32_t renderMode = MODE_UNDEF;
  int32_t layer = -1;  // index into the document's layers, -1 for none
  std::vector<UserData> userData;
  CameraParams camera;
  LightParams light;
  PrimitiveParams primitive;
  Material material;
  Mesh mesh;
  // A list, so that a track keeps its place while others come and go.
  std::list<Track> tracks;
  bool operator==(const ObjectData&) const = default;
};

class Object : public ObjectData {
 public:
  Object() = default;
  Object(std::string name, ObjectType type);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The parent object; null at the top of the document.
  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  Object& addChild(std::unique_ptr<Object> child);
  // Detaches a child and hands it back; null when it is not a child of this object. Objects of
  // a document go through Document::removeObject, which also releases views looking through them.
  std::unique_ptr<Object> takeChild(const Object* child);

  // The first user data entry of that name, or null.
  UserData* findUserData(std::string_view name);
  const UserData* findUserData(std::string_view name) const;
  Track* findTrack(std::string_view channel);

  // A deep copy of this object and its children, detached.
  std::unique_ptr<Object> cloneTree() const;

 private:
  friend class Document;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
};

// The object's placement in world coordinates, through all its parents.
Matrix worldMatrix(const Object& object);

// Effective visibility: the first mode along the parents that is not MODE_UNDEF is the
// object's; on when all are default.
bool visibleInEditor(const Object& object);
bool visibleInRender(const Object& object);

}  // namespace hexaform::scene
