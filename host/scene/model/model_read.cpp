/*
 * Reads a model with the Assimp library and rebuilds it as the host's own tree of nodes. Both
 * readers limit the input's size, give the importer file access kept to one folder, and hand the
 * resulting scene to modelOf, which runs ModelBuilder from the root down. The builder converts the
 * scene's axes, merges a node's meshes into one shape and finds cameras and lights by node name.
 * Errors come back as strings, empty for success, and one error discards the whole model, while
 * smaller losses become warnings. The importer owns the scene, so the model is built while the
 * importer is still alive.
 */
#include <assimp/DefaultIOSystem.h>
#include <assimp/postprocess.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cmath>
#include <map>
#include <utility>

#include "assimp_scene.h"

namespace hexaform::scene {

namespace model_detail {

// Both paths are resolved first, so that links and ".." count by where they lead, and then
// compared part by part. With the folder /m, "tex/../a.png" gives /m/a.png and is returned,
// "../b.png" gives /b.png and is refused, and /mm/a.png is refused because "mm" and "m" are
// different parts. An empty folder refuses everything, which is how a model read from memory gets
// no files.
std::optional<std::filesystem::path> insideFolder(const std::filesystem::path& folder,
                                                  const std::filesystem::path& named) {
  if (folder.empty()) return std::nullopt;
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return std::nullopt;
  // The weak form accepts a path whose last parts do not exist, so a missing file still gets an
  // answer here and is found missing when it is opened.
  const std::filesystem::path file =
      std::filesystem::weakly_canonical(named.is_absolute() ? named : base / named, ec);
  if (ec) return std::nullopt;
  const auto [end, at] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
  // Every part of the folder must match and at least one more must follow: the folder is not a
  // file inside itself.
  if (end != base.end() || at == file.end()) return std::nullopt;
  return file;
}

}  // namespace model_detail

namespace {

using namespace model_detail;

// The library's file access, kept to the model's folder: a model that names a file elsewhere
// (a buffer "../../etc/passwd") finds nothing there. Files are only read.
class FolderFiles : public Assimp::DefaultIOSystem {
 public:
  explicit FolderFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The base class gets the resolved path, so a relative name is looked for in the model's folder
  // and not in the process's working directory.
  bool Exists(const char* file) const override {
    const auto inside = insideFolder(folder_, file);
    return inside && DefaultIOSystem::Exists(inside->c_str());
  }
  Assimp::IOStream* Open(const char* file, const char* mode) override {
    const auto inside = insideFolder(folder_, file);
    // A mode with w, a or + would write, and is refused like a name outside the folder.
    if (!inside || std::string_view(mode).find_first_of("wa+") != std::string_view::npos) {
      if (refused_.empty()) refused_ = file;
      return nullptr;
    }
    return DefaultIOSystem::Open(inside->c_str(), mode);
  }
  const std::string& refused() const { return refused_; }

 private:
  std::filesystem::path folder_;
  // The first name refused, empty while there was none; later refusals leave it as it is.
  std::string refused_;
};

// Projected mappings (spherical, cylindrical, planar, as LightWave and 3DS keep them) become
// texture coordinates, so that their images can be placed.
constexpr unsigned kSteps = aiProcess_Triangulate | aiProcess_SortByPType | aiProcess_GenUVCoords |
                            aiProcess_ValidateDataStructure;

// To be called before the read: the sorting step of kSteps looks at this property while it runs.
void configure(Assimp::Importer& importer) {
  // Only surfaces are drawn: points and lines are dropped.
  importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE,
                              aiPrimitiveType_POINT | aiPrimitiveType_LINE);
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool finite(const Matrix& m) {
  return finite(m.offset) && finite(m.v1) && finite(m.v2) && finite(m.v3);
}

// A zero vector stays zero instead of being divided by its length, and callers compare with Vec3{}
// to find a missing direction. A NaN length fails the test as well and gives zero. An infinite
// component gives NaN, which the callers' finite checks catch.
Vec3 unit(Vec3 v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 0 ? (1 / length) * v : Vec3{};
}

Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A placement at `at` looking along `forward`, its up as near `up` as that allows (the host's
// cameras look along +Z with +Y up, left-handed: right is up x forward).
Matrix lookingAlong(Vec3 at, Vec3 forward, Vec3 up) {
  const Vec3 f = unit(forward);
  Vec3 r = unit(cross(up, f));
  // An up that is zero or parallel to forward yields no right vector, so +Y is tried next, and +X
  // serves when forward is itself vertical. With forward and up both (0, 1, 0), both products
  // vanish, right is (1, 0, 0) and the final up is (0, 0, -1).
  if (r == Vec3{}) r = unit(cross(Vec3{0, 1, 0}, f));
  if (r == Vec3{}) r = {1, 0, 0};
  return {at, r, cross(f, r), f};
}

// The colour of a light as the host's lights take it: at most 1, its strength in the intensity.
// A light without colour lights nothing.
LightParams lightParamsOf(const aiLight& light) {
  LightParams params;
  // Spot and area lights become point lights too; ambient ones are dropped by camerasAndLights
  // before they get here.
  params.kind = light.mType == aiLightSource_DIRECTIONAL ? LightKind::Distant : LightKind::Point;
  const double r = light.mColorDiffuse.r, g = light.mColorDiffuse.g, b = light.mColorDiffuse.b;
  const double strongest = std::max({r, g, b});
  params.intensity = 0;
  // Dividing by the strongest channel keeps the hue: (0.5, 0.25, 0) becomes the colour (1, 0.5, 0)
  // at intensity 0.5, and (4, 2, 1) becomes (1, 0.5, 0.25) at intensity 1.
  if (std::isfinite(strongest) && strongest > 0) {
    params.color = {r / strongest, g / strongest, b / strongest};
    params.intensity = std::min(strongest, 1.0);
  }
  return params;
}

// Builds the model's nodes from the library's scene, converting every place and direction with
// `axes` (a node's transform M becomes axes * M * axes^-1, so that its children keep theirs).
class ModelBuilder {
 public:
  // Members are initialised in the order they are declared, so axes_ has to stay ahead of back_,
  // which is computed from it. The builder keeps references to the scene and to the model's
  // warnings, and both must outlive it.
  ModelBuilder(const aiScene& scene, std::string_view format, std::filesystem::path folder,
               Model& model)
      : scene_(scene),
        axes_(axesOf(scene, format)),
        back_(inverse(axes_)),
        materials_(scene, std::move(folder), model.warnings),
        warnings_(model.warnings) {
    // The first camera of a name wins, since emplace leaves an existing entry alone; the same goes
    // for lights. The maps point into the scene and own nothing.
    for (unsigned i = 0; i < scene.mNumCameras; ++i)
      if (scene.mCameras[i]) cameras_.emplace(scene.mCameras[i]->mName.C_Str(), scene.mCameras[i]);
    for (unsigned i = 0; i < scene.mNumLights; ++i)
      if (scene.mLights[i]) lights_.emplace(scene.mLights[i]->mName.C_Str(), scene.mLights[i]);
  }

  // Fills `out` depth first. On an error `out` is left half built, and modelOf throws the model
  // away. The node count runs over the whole tree, so the limit is for the model and not for one
  // branch.
  std::string node(const aiNode& in, ModelNode& out) {
    if (++nodes_ > kMaxModelNodes) return "too many nodes";
    out.name = in.mName.C_Str();
    // Down the tree the inner pairs cancel: (axes * A * back) * (axes * B * back) is axes * A * B
    // * back, so a child combines with its parent without knowing of the change.
    out.transform = axes_ * matrixOf(in.mTransformation) * back_;
    if (!finite(out.transform)) return "node " + out.name + " has a transform that is not finite";
    if (in.mNumMeshes > 0)
      if (std::string e = meshes(in, out); !e.empty()) return e;
    if (std::string e = camerasAndLights(out); !e.empty()) return e;
    out.children.resize(in.mNumChildren);
    for (unsigned i = 0; i < in.mNumChildren; ++i) {
      if (!in.mChildren[i]) return "a node is missing";
      if (std::string e = node(*in.mChildren[i], out.children[i]); !e.empty()) return e;
    }
    return {};
  }

 private:
  // Merges the node's meshes into one shape in two passes. Normals and texture coordinates must
  // cover every point of the shape or be absent, so the first pass asks whether any mesh has them,
  // and the second appends the meshes, filling in for those that have none.
  std::string meshes(const aiNode& in, ModelNode& out) {
    MeshShape shape;
    // The scene's material index, and whether the mesh places its textures, to the node's.
    std::map<std::pair<unsigned, bool>, uint32_t> slots;
    bool anyNormals = false, anyTexCoords = false;
    for (unsigned k = 0; k < in.mNumMeshes; ++k) {
      // Checked for all the meshes in this pass, so the second one indexes without asking again.
      if (in.mMeshes[k] >= scene_.mNumMeshes || !scene_.mMeshes[in.mMeshes[k]])
        return "node " + out.name + " refers to a mesh the file does not have";
      const aiMesh& mesh = *scene_.mMeshes[in.mMeshes[k]];
      anyNormals |= mesh.HasNormals();
      anyTexCoords |= mesh.HasTextureCoords(materials_.texCoordSet(mesh.mMaterialIndex));
    }
    for (unsigned k = 0; k < in.mNumMeshes; ++k) {
      const aiMesh& mesh = *scene_.mMeshes[in.mMeshes[k]];
      // Counted for each use: a mesh that two nodes share is copied into both and counts twice.
      // The limits are tested before append takes memory for the copy.
      points_ += mesh.mNumVertices;
      triangles_ += mesh.mNumFaces;
      if (points_ > kMaxModelPoints) return "too many points";
      if (triangles_ > kMaxModelTriangles) return "too many triangles";
      const bool placed = mesh.HasTextureCoords(materials_.texCoordSet(mesh.mMaterialIndex));
      // A new pair is numbered by the map's size before it is added, which is also the place its
      // material takes in the list below. The pairs (5, true), (2, true), (5, true) get the slots
      // 0, 1, 0, and two materials are stored.
      const auto [slot, added] =
          slots.emplace(std::pair(mesh.mMaterialIndex, placed), uint32_t(slots.size()));
      if (added) shape.surface.materials.push_back(meshMaterial(mesh, placed, out.name));
      if (std::string e = append(mesh, slot->second, anyNormals, anyTexCoords, shape); !e.empty())
        return "node " + out.name + ": " + e;
    }
    // With a single slot the list would be all zeros, and an empty one means the same.
    if (slots.size() < 2) shape.surface.faceMaterials.clear();
    out.shape = std::make_shared<const MeshShape>(std::move(shape));
    return {};
  }

  // A mesh without the texture coordinates its material's images are read with cannot place
  // them: it keeps the material's colours alone.
  SurfaceMaterial meshMaterial(const aiMesh& mesh, bool placed, const std::string& node) {
    SurfaceMaterial m = materials_.material(mesh.mMaterialIndex);
    if (placed || (!m.baseTexture && !m.emissiveTexture)) return m;
    // Only this copy loses its images. A mesh with the same material that does have coordinates
    // has a slot of its own and keeps them.
    m.baseTexture = m.emissiveTexture = nullptr;
    warnings_.push_back("node " + node +
                        ": its images left out: the mesh has no texture coordinates");
    return m;
  }

  // Adds one mesh behind those already in the shape. `normals` and `texCoords` say whether the
  // shape carries these arrays, not whether this mesh has them: a mesh without gets zeros, so that
  // there stays one entry per point.
  std::string append(const aiMesh& mesh, uint32_t material, bool normals, bool texCoords,
                     MeshShape& shape) {
    const uint32_t first = uint32_t(shape.points.size());
    for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
      const Vec3 p = applyLinear(axes_, vec(mesh.mVertices[i]));
      if (!finite(p)) return "a point is not finite";
      shape.points.push_back(p);
    }
    if (normals)
      for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
        Vec3 n = mesh.HasNormals() ? unit(applyLinear(axes_, vec(mesh.mNormals[i]))) : Vec3{};
        if (!finite(n)) n = {};  // drawn flat there
        shape.surface.normals.push_back({float(n.x), float(n.y), float(n.z)});
      }
    const unsigned set = materials_.texCoordSet(mesh.mMaterialIndex);
    if (texCoords)
      for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
        TexCoord t{0, 0};
        if (mesh.HasTextureCoords(set))
          t = {mesh.mTextureCoords[set][i].x, mesh.mTextureCoords[set][i].y};
        // A bad coordinate is replaced and not refused, as it spoils only the image there, while a
        // bad point fails the model.
        if (!std::isfinite(t[0]) || !std::isfinite(t[1])) t = {0, 0};
        shape.surface.texCoords.push_back(t);
      }
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
      const aiFace& face = mesh.mFaces[f];
      // A face passed over adds no material entry either, so that both lists keep the same length.
      if (face.mNumIndices != 3) continue;
      std::array<uint32_t, 3> t;
      for (int c = 0; c < 3; ++c) {
        // Compared with this mesh's own count, before the shift: afterwards a wrong index could
        // land on another mesh's points. With 8 points already in the shape, the face (0, 1, 2)
        // becomes (8, 9, 10).
        if (face.mIndices[c] >= mesh.mNumVertices) return "a face refers to a missing point";
        t[c] = first + face.mIndices[c];
      }
      shape.triangles.push_back(t);
      shape.surface.faceMaterials.push_back(material);
    }
    return {};
  }

  // The library keeps cameras and lights in lists of their own, tied to the tree by name alone, so
  // out.name must be set before this call. Nodes that share a name each get the camera or light.
  std::string camerasAndLights(ModelNode& out) {
    if (auto c = cameras_.find(out.name); c != cameras_.end()) {
      const aiCamera& camera = *c->second;
      ModelCamera made{out.name, {}, {}};
      made.placement =
          lookingAlong(apply(axes_, vec(camera.mPosition)), applyLinear(axes_, vec(camera.mLookAt)),
                       applyLinear(axes_, vec(camera.mUp)));
      // The library gives the whole horizontal angle of view.
      const double half = 0.5 * double(camera.mHorizontalFOV);
      // Half the sensor's width over the tangent of half the angle: at 90 degrees the tangent is 1
      // and the focal length is half the width. An angle of zero makes a useless value here, but
      // such a camera is left out below.
      made.params.focal = 0.5 * made.params.sensorWidth / std::tan(half);
      if (!finite(made.placement)) return "camera " + out.name + " is not finite";
      // 1.57 lies just under a quarter turn, where the tangent grows without bound. A NaN angle
      // fails both comparisons and is left out too.
      if (half > 0 && half < 1.57)
        out.cameras.push_back(made);
      else
        warnings_.push_back("camera " + out.name +
                            " left out: the host's cameras are "
                            "perspective ones");
    }
    if (auto l = lights_.find(out.name); l != lights_.end()) {
      const aiLight& light = *l->second;
      if (light.mType == aiLightSource_AMBIENT) {
        warnings_.push_back("light " + out.name + " left out: the host has no ambient light");
        return {};
      }
      Vec3 direction = applyLinear(axes_, vec(light.mDirection));
      // A point light may come without a direction; +Z gives lookingAlong something to build the
      // axes from.
      if (unit(direction) == Vec3{}) direction = {0, 0, 1};
      ModelLight made{out.name,
                      lookingAlong(apply(axes_, vec(light.mPosition)), direction,
                                   applyLinear(axes_, vec(light.mUp))),
                      lightParamsOf(light)};
      if (!finite(made.placement)) return "light " + out.name + " is not finite";
      out.lights.push_back(made);
    }
    return {};
  }

  const aiScene& scene_;
  Matrix axes_, back_;
  Materials materials_;
  std::vector<std::string>& warnings_;
  std::map<std::string, const aiCamera*> cameras_;
  std::map<std::string, const aiLight*> lights_;
  // Totals over the whole model, not reset between nodes.
  size_t nodes_ = 0, points_ = 0, triangles_ = 0;
};

// The library's message, on one line; in the host's words where the file holds nothing the
// host draws.
std::string firstLine(std::string text) {
  // Without a line break find gives npos, and substr then keeps the whole text.
  text = text.substr(0, text.find('\n'));
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
  if (text.empty()) return "the file cannot be read";
  const auto says = [&](std::string_view part) { return text.find(part) != std::string::npos; };
  if (says("No meshes remaining") || says("contains no faces"))
    return "it holds only points or lines, and only surfaces are drawn";
  if (says("mNumMeshes is 0")) return "it holds no meshes";
  return text;
}

// "Scene.FBX" gives "fbx", and a name without an extension gives an empty string. The cast is
// needed because tolower is undefined for negative values, which a plain char can hold.
std::string lowerExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  if (!ext.empty()) ext.erase(0, 1);
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// The common end of both readers. `failure` is used only when there is no scene; the result is a
// model with an empty error, or no model and the reason.
ModelRead modelOf(const aiScene* scene, std::string_view format, std::filesystem::path folder,
                  const std::string& failure) {
  if (!scene) return {nullptr, failure};
  if (!scene->mRootNode) return {nullptr, "the file holds no scene"};
  auto model = std::make_shared<Model>();
  ModelBuilder builder(*scene, format, std::move(folder), *model);
  if (std::string e = builder.node(*scene->mRootNode, model->root); !e.empty()) return {nullptr, e};
  return {model, {}};
}

}  // namespace

// Reads a model from disk, with the files it refers to taken from its own folder. Each error
// begins with the name as the caller gave it.
ModelRead model_detail::readModelHere(const std::filesystem::path& named) {
  std::error_code ec;
  // The library asks for the model by the name it was given, which the folder's files take from
  // their folder: a relative name with a folder in it would be looked for there twice.
  const std::filesystem::path file = named.empty() ? named : std::filesystem::absolute(named, ec);
  // Asked before the library sees the file, so that a missing file is reported in the system's
  // words and an oversized one is not loaded.
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return {nullptr, named.string() + ": " + ec.message()};
  if (size > kMaxModelFileBytes) return {nullptr, named.string() + ": model file too large"};
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  Assimp::Importer importer;
  configure(importer);
  // The plain pointer is kept to ask for the refused name after the read, and is good while the
  // importer lives.
  auto* files = new FolderFiles(folder);  // the importer owns it
  importer.SetIOHandler(files);
  const aiScene* scene = importer.ReadFile(file.string(), kSteps);
  std::string failure = firstLine(importer.GetErrorString());
  // The refused name says more than the library's own message. If the scene was read all the same,
  // the refusal is no error.
  if (!scene && !files->refused().empty())
    failure = "it refers to " + files->refused() + ", which is not in its folder or not there";
  ModelRead read = modelOf(scene, lowerExtension(file), folder, failure);
  if (!read.model) read.error = named.string() + ": " + read.error;
  return read;
}

ModelRead readModelBytes(std::span<const std::uint8_t> bytes, std::string_view hint) {
  if (bytes.size() > kMaxModelFileBytes) return {nullptr, "model file too large"};
  Assimp::Importer importer;
  configure(importer);
  importer.SetIOHandler(new FolderFiles({}));  // no files beside it
  // The library takes a C string, and a string_view need not end in a zero byte.
  const std::string format(hint);
  const aiScene* scene =
      importer.ReadFileFromMemory(bytes.data(), bytes.size(), kSteps, format.c_str());
  return modelOf(scene, format, {}, firstLine(importer.GetErrorString()));
}

}  // namespace hexaform::scene
