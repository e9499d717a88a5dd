#include "scene/mesh_import.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace hexaform::scene {
namespace {

TEST(MeshImport, ReadsObjTextAndRefusesBrokenFaces) {
  struct Case {
    const char* what;
    const char* text;
    size_t points, triangles;  // when it reads
    const char* error;         // when it does not
  } cases[] = {
      {"triangle", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", 3, 1, nullptr},
      {"quad in two", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n", 4, 2, nullptr},
      {"relative indices", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\n", 3, 1, nullptr},
      {"face beyond the points", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n", 0, 0,
       "a face refers to a missing point"},
      {"relative index before the first", "v 0 0 0\nf -1 -2 -3\n", 0, 0,
       "a face refers to a missing point"},
  };
  for (const Case& c : cases) {
    Mesh mesh;
    std::string error;
    bool ok = importObjText(c.text, mesh, error);
    if (c.error) {
      EXPECT_FALSE(ok) << c.what;
      EXPECT_EQ(error, c.error) << c.what;
      EXPECT_TRUE(mesh.points().empty()) << c.what;
    } else {
      ASSERT_TRUE(ok) << c.what << ": " << error;
      EXPECT_EQ(mesh.points().size(), c.points) << c.what;
      EXPECT_EQ(mesh.triangles().size(), c.triangles) << c.what;
    }
  }
}

TEST(MeshImport, CountsFacesAndPointsAcrossTheWaysAFileWritesThem) {
  const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
  std::string crowded = triangle;
  for (size_t i = 0; i < kMaxMeshTriangles / 2; ++i) crowded += "f 1 2 3 1\n";  // two each
  Mesh mesh;
  std::string error;
  EXPECT_TRUE(importObjText(crowded, mesh, error)) << error;
  EXPECT_EQ(mesh.triangles().size(), kMaxMeshTriangles);
  EXPECT_FALSE(importObjText(crowded + " \tf\t1 2 3\r\n", mesh, error)) << "indented, tabs, CRLF";
  EXPECT_EQ(error, "too many triangles");
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// The address space of the process now, from the system's own account of it.
size_t addressSpaceBytes() {
  size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  return pages * size_t(::sysconf(_SC_PAGESIZE));
}

// A file of nearly the largest size a mesh may have, almost all faces: refused as too many
// triangles within a small fraction of the memory the parser would take for it.
TEST(MeshImport, TooManyTrianglesAreRefusedBeforeTheParserBuildsThem) {
  std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
  while (text.size() < kMaxMeshFileBytes - 16) text += "f 1 2 3\n";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{addressSpaceBytes() + (128u << 20), RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &limit);
    Mesh mesh;
    std::string error;
    bool refused = false;
    try {
      refused = !importObjText(text, mesh, error) && error == "too many triangles";
    } catch (const std::bad_alloc&) {
    }
    ::_exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}
#endif

}  // namespace
}  // namespace hexaform::scene
