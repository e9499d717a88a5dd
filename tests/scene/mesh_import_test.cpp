#include "scene/mesh_import.h"

#include <gtest/gtest.h>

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
      EXPECT_TRUE(mesh.points.empty()) << c.what;
    } else {
      ASSERT_TRUE(ok) << c.what << ": " << error;
      EXPECT_EQ(mesh.points.size(), c.points) << c.what;
      EXPECT_EQ(mesh.triangles.size(), c.triangles) << c.what;
    }
  }
}

}  // namespace
}  // namespace hexaform::scene
