// model_import FOLDER RUNS: writes a torus of a million triangles as an OBJ file and as a
// binary glTF of the same points and triangles, a scene for each as a user saves it (the OBJ as
// the mesh file of a mesh object, the .glb as an imported model placed the same way), and prints
// the whole process of `hexaform SCENE --render` at 1920 x 1080 for each, the best of RUNS:
// seconds, peak memory, and the .glb's against the OBJ's.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench_scenes.h"
#include "disk/whole_file.h"
#include "measured_run.h"
#include "scene/mesh_import.h"
#include "scene/model/model.h"
#include "scene/scene_file.h"

namespace {

namespace bench = hexaform::render::bench;
namespace scene = hexaform::scene;

constexpr int kSegments = 1000, kSides = 500;  // 1 000 000 triangles

void pad(std::string& bytes, char with) {
  while (bytes.size() % 4) bytes.push_back(with);
}

template <class T>
void append(std::string& bytes, T value) {
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The mesh's points (centimetres, as metres in the file) and triangles as one glTF binary.
bool writeGlb(const scene::Mesh& mesh, const std::filesystem::path& file) {
  std::string bin;
  float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
  for (const scene::Vec3& p : mesh.points()) {
    const float c[3] = {float(p.x / 100), float(p.y / 100), float(-p.z / 100)};
    for (int k = 0; k < 3; ++k) {
      append(bin, c[k]);
      lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
    }
  }
  const size_t pointBytes = bin.size();
  for (const auto& t : mesh.triangles())
    for (uint32_t i : t) append(bin, i);
  char json[2048];
  std::snprintf(json, sizeof json,
                R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],)"
                R"("nodes":[{"name":"Torus","mesh":0}],)"
                R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],)"
                R"("buffers":[{"byteLength":%zu}],)"
                R"("bufferViews":[{"buffer":0,"byteLength":%zu},)"
                R"({"buffer":0,"byteOffset":%zu,"byteLength":%zu}],)"
                R"("accessors":[{"bufferView":0,"componentType":5126,"count":%zu,"type":"VEC3",)"
                R"("min":[%g,%g,%g],"max":[%g,%g,%g]},)"
                R"({"bufferView":1,"componentType":5125,"count":%zu,"type":"SCALAR"}]})",
                bin.size(), pointBytes, pointBytes, bin.size() - pointBytes, mesh.points().size(),
                lo[0], lo[1], lo[2], hi[0], hi[1], hi[2], mesh.triangles().size() * 3);
  std::string chunk = json;
  pad(chunk, ' ');
  pad(bin, '\0');
  std::string glb = "glTF";
  append(glb, uint32_t(2));
  append(glb, uint32_t(12 + 8 + chunk.size() + 8 + bin.size()));
  append(glb, uint32_t(chunk.size()));
  glb += "JSON" + chunk;
  append(glb, uint32_t(bin.size()));
  glb += std::string("BIN\0", 4) + bin;
  std::string reason;
  return hexaform::disk::replaceFile(file, glb, reason);
}

// The OBJ scene's torus, as an imported model placed where the mesh object is.
bool writeGlbScene(const std::filesystem::path& folder) {
  auto doc = bench::primitivesScene("glb/frame.png");
  const scene::ModelImport imported = scene::importModel(*doc, folder / "torus.glb");
  if (!imported.root) return std::fprintf(stderr, "%s\n", imported.error.c_str()), false;
  const auto reference = bench::meshScene("", "torus.obj");
  const scene::Object* torus = reference->findObject("Torus");
  imported.root->transform = torus->transform;
  for (const auto& child : imported.root->children()) child->material = torus->material;
  std::string error;
  if (!scene::saveScene(*doc, folder / "glb.hxf", error))
    return std::fprintf(stderr, "%s\n", error.c_str()), false;
  return true;
}

bench::MeasuredRun best(const std::filesystem::path& folder, const char* scene, int runs) {
  bench::MeasuredRun kept;
  for (int r = 0; r < runs; ++r) {
    const bench::MeasuredRun run = bench::runMeasured({HEXAFORM_PROGRAM, scene, "--render"}, folder,
                                                      folder / (std::string(scene) + ".log"));
    if (run.exitCode != 0) return run;
    if (r == 0 || run.seconds < kept.seconds) kept = run;
  }
  return kept;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return std::fprintf(stderr, "usage: model_import FOLDER RUNS\n"), 2;
  const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
  const int runs = std::max(1, std::atoi(argv[2]));
  std::filesystem::create_directories(folder);
  scene::Mesh torus;
  std::string error;
  if (!bench::writeTorusObj(folder / "torus.obj", kSegments, kSides) ||
      !scene::importObj(folder / "torus.obj", torus, error) ||
      !writeGlb(torus, folder / "torus.glb"))
    return std::fprintf(stderr, "cannot write the torus: %s\n", error.c_str()), 1;
  // Named whole: the scene is saved into FOLDER, which need not be the working folder.
  auto objScene = bench::meshScene("obj/frame.png", (folder / "torus.obj").string());
  if (!scene::saveScene(*objScene, folder / "obj.hxf", error) || !writeGlbScene(folder))
    return std::fprintf(stderr, "cannot write the scenes: %s\n", error.c_str()), 1;

  const double geometryMiB =
      (torus.points().size() * 24.0 + torus.triangles().size() * 12.0) / (1 << 20);
  std::printf(
      "a torus of %zu triangles over %zu points (%.1f MiB as the document holds them), "
      "rendered at %d x %d, best of %d:\n",
      torus.triangles().size(), torus.points().size(), geometryMiB, bench::kWidth, bench::kHeight,
      runs);
  const bench::MeasuredRun obj = best(folder, "obj.hxf", runs);
  const bench::MeasuredRun glb = best(folder, "glb.hxf", runs);
  for (const auto& [name, run] : {std::pair{"OBJ mesh file", obj}, {"imported .glb", glb}})
    std::printf("  %-14s exit %d  %6.2f s  %6.2f s CPU  %7.1f MiB peak\n", name, run.exitCode,
                run.seconds, run.cpuSeconds, run.peakMiB);
  if (obj.exitCode == 0 && glb.exitCode == 0)
    std::printf("  .glb against OBJ: %.2fx the time, %+.1f MiB peak\n", glb.seconds / obj.seconds,
                glb.peakMiB - obj.peakMiB);
  return obj.exitCode == 0 && glb.exitCode == 0 ? 0 : 1;
}
