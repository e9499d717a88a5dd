// The artist's models, read through Open Asset Import Library (glTF 2.0, FBX, COLLADA, OBJ+MTL,
// PLY, STL, 3DS, ...) into the host's own terms: a tree of nodes with their meshes, cameras and
// lights, converted to the host's axes (left-handed, +Y up) and units (centimetres).
//
// Every format is taken as right-handed, +Y up, in metres, unless the file says otherwise: FBX
// carries its axes and its unit, COLLADA its up axis and unit (applied by the library).
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "disk/whole_file.h"
#include "scene/document.h"

namespace hexaform::scene {

// What one model may hold; beyond these it is refused.
constexpr uintmax_t kMaxModelFileBytes = uintmax_t(1) << 30;
constexpr size_t kMaxModelPoints = 8'000'000;
constexpr size_t kMaxModelTriangles = 16'000'000;
constexpr size_t kMaxModelNodes = 100'000;

struct ModelCamera {
  std::string name;
  Matrix placement;  // relative to its node; looks along its +Z
  CameraParams params;
};

struct ModelLight {
  std::string name;
  Matrix placement;  // relative to its node; a distant light shines along its +Z
  LightParams params;
};

struct ModelNode {
  std::string name;
  Matrix transform;                        // relative to the parent node
  std::shared_ptr<const MeshShape> shape;  // all the node's meshes; null when it has none
  std::vector<ModelCamera> cameras;
  std::vector<ModelLight> lights;
  std::vector<ModelNode> children;
};

struct Model {
  ModelNode root;
  std::vector<std::string> warnings;  // what was left out (a missing image, ...)
};

struct ModelRead {
  std::shared_ptr<const Model> model;  // null on failure
  std::string error;                   // one line, naming the file when there is one
};

// Reads a model file; the files it refers to (buffers, images) must lie in its folder. The
// library reads it in a process of its own, so that a file that crashes the library is a
// failure of this read ("the importer crashed"), never of the host; and one on which it hangs
// ends when `stop` asks ("stopped"), the importer with it.
ModelRead readModel(const std::filesystem::path& file, const disk::StopCheck& stop = {});
// A model from the bytes of one file (`hint` its extension, like "glb"), referring to no other;
// read in this process.
ModelRead readModelBytes(std::span<const std::uint8_t> bytes, std::string_view hint);

// The node at `path` (child indices from the root, "" for the root, "0/2"), or null.
const ModelNode* findNode(const Model& model, std::string_view path);

// The model as objects of a document: a null named `name` holding the root node's content, each
// node a null (or a mesh when it has meshes, referring to `file` and its node) with its cameras
// and lights.
std::unique_ptr<Object> objectsOf(const Model& model, const std::string& name,
                                  const std::string& file);

struct ModelImport {
  Object* root = nullptr;  // null on failure
  std::string error;
  std::vector<std::string> warnings;
};

// Adds a model read from `file` at the end of the document's top level as objectsOf names it,
// after the file. Its meshes refer to the file relative to the document's folder (the working
// folder for a document never saved), as a saved scene keeps it.
Object& addModel(Document& doc, const Model& model, const std::filesystem::path& file);
// Reads the model file and adds it so.
ModelImport importModel(Document& doc, const std::filesystem::path& file,
                        const disk::StopCheck& stop = {});

}  // namespace hexaform::scene
