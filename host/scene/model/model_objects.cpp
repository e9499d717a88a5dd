/*
 * Turns a model's node tree into document objects and finds nodes again by their index path. A
 * walk down the tree builds each object together with the path of its node, and a mesh keeps that
 * path beside the file's name. The lookup reads the same paths, so the two must number children
 * alike. Adding a model to a document first settles how its file is named, then runs the walk.
 */
#include <charconv>

#include "model.h"

namespace hexaform::scene {

namespace {

std::string nameOf(const std::string& name, const char* otherwise) {
  return name.empty() ? otherwise : name;
}

std::unique_ptr<Object> placed(std::string name, ObjectType type, const Matrix& m) {
  auto object = std::make_unique<Object>(std::move(name), type);
  object->transform = transformOf(m);
  return object;
}

// Needs a node with a shape; both callers check for one first.
std::unique_ptr<Object> meshObject(const ModelNode& node, const std::string& file,
                                   const std::string& path, const Matrix& at) {
  auto object = placed(nameOf(node.name, "mesh"), ObjectType::Mesh, at);
  object->mesh.shareShape(node.shape);
  object->mesh.asset = {file, path};
  return object;
}

// Cameras and lights go in ahead of the child nodes, so an object's position under its parent can
// differ from the index in its path.
void addContent(const ModelNode& node, const std::string& file, const std::string& path,
                Object& into) {
  for (const ModelCamera& c : node.cameras) {
    auto camera = placed(nameOf(c.name, "camera"), ObjectType::Camera, c.placement);
    camera->camera = c.params;
    into.addChild(std::move(camera));
  }
  for (const ModelLight& l : node.lights) {
    auto light = placed(nameOf(l.name, "light"), ObjectType::Light, l.placement);
    light->light = l.params;
    into.addChild(std::move(light));
  }
  for (size_t i = 0; i < node.children.size(); ++i) {
    const ModelNode& child = node.children[i];
    // Under the root the third child is "2"; under node "0" it is "0/2".
    const std::string childPath = (path.empty() ? "" : path + "/") + std::to_string(i);
    std::unique_ptr<Object> object =
        child.shape ? meshObject(child, file, childPath, child.transform)
                    : placed(nameOf(child.name, "node"), ObjectType::Null, child.transform);
    // Filled before the move below, which leaves `object` empty.
    addContent(child, file, childPath, *object);
    into.addChild(std::move(object));
  }
}

}  // namespace

// The result points into `model` and lives no longer than it.
const ModelNode* findNode(const Model& model, std::string_view path) {
  const ModelNode* node = &model.root;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    size_t index = 0;
    const auto [end, ec] = std::from_chars(step.data(), step.data() + step.size(), index);
    // Refuses an empty step, a sign, an overflowing number and trailing characters such as "1x".
    if (ec != std::errc() || end != step.data() + step.size() || index >= node->children.size())
      return nullptr;
    node = &node->children[index];
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return node;
}

// The root's own meshes, if it has any, become a mesh inside the file's null.
std::unique_ptr<Object> objectsOf(const Model& model, const std::string& name,
                                  const std::string& file) {
  auto root = placed(name, ObjectType::Null, model.root.transform);
  // The null already carries the root's transform, so the mesh inside it must not repeat it.
  if (model.root.shape) root->addChild(meshObject(model.root, file, "", Matrix{}));
  addContent(model.root, file, "", *root);
  return root;
}

Object& addModel(Document& doc, const Model& model, const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::path folder =
      std::filesystem::absolute(doc.folder.empty() ? "." : doc.folder, ec).lexically_normal();
  const std::filesystem::path whole = std::filesystem::absolute(file, ec).lexically_normal();
  const std::filesystem::path relative = whole.lexically_relative(folder);
  // With the document in /a/scenes, /a/models/x.glb becomes ../models/x.glb; where no relative
  // path exists the absolute one is kept.
  const std::string named = (relative.empty() ? whole : relative).generic_string();
  doc.changed = true;
  return doc.addObject(objectsOf(model, file.filename().string(), named));
}

ModelImport importModel(Document& doc, const std::filesystem::path& file,
                        const disk::StopCheck& stop) {
  ModelRead read = readModel(file, stop);
  // A failed read returns before the document is touched.
  if (!read.model) return {nullptr, read.error, {}};
  return {&addModel(doc, *read.model, file), {}, read.model->warnings};
}

}  // namespace hexaform::scene
