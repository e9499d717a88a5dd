// mesh_import OBJ-FILE [RUNS]: the time to read a mesh file into a mesh, by the host's reader on
// one thread and on all, and by the OBJ library the host used before, for comparison. Medians
// over RUNS (default 5).
#include "scene/mesh_import.h"

#include <tbb/global_control.h>
#include <tiny_obj_loader.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "median_time.h"

namespace {

using namespace hexaform;

void hostReader(const char* file, int threads, int runs) {
  tbb::global_control only(tbb::global_control::max_allowed_parallelism, size_t(threads));
  scene::Mesh mesh;
  std::string error;
  const double ms = medianMilliseconds(runs, [&] {
    if (!scene::importObj(file, mesh, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
  });
  std::printf("host reader, %2d threads: %8.1f ms  (%zu points, %zu triangles)\n", threads, ms,
              mesh.points().size(), mesh.triangles().size());
}

void libraryReader(const char* file, int runs) {
  size_t triangles = 0;
  const double ms = medianMilliseconds(runs, [&] {
    std::ifstream in(file);
    std::istringstream noMaterials;
    tinyobj::MaterialStreamReader materials(noMaterials);
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> unused;
    std::string warning, error;
    tinyobj::LoadObj(&attrib, &shapes, &unused, &warning, &error, &in, &materials, true, false);
    triangles = 0;
    for (const auto& shape : shapes) triangles += shape.mesh.indices.size() / 3;
  });
  std::printf("OBJ library,  1 thread:  %8.1f ms  (%zu triangles)\n", ms, triangles);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mesh_import OBJ-FILE [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const int all = int(std::thread::hardware_concurrency());
  libraryReader(argv[1], runs);
  for (int threads : {1, 2, 4, all}) hostReader(argv[1], threads, runs);
  return 0;
}
