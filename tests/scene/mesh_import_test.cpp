#include "scene/mesh_import.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tbb/global_control.h>
#include <tiny_obj_loader.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "scratch_folder.h"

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

// What the OBJ library the host read meshes with before makes of a text: points as it parses
// them, triangles of every shape in the file's order.
MeshShape libraryReading(const std::string& text) {
  std::istringstream in(text), noMaterials;
  tinyobj::MaterialStreamReader materials(noMaterials);
  tinyobj::attrib_t attrib;
  std::vector<tinyobj::shape_t> shapes;
  std::vector<tinyobj::material_t> unused;
  std::string warning, error;
  EXPECT_TRUE(
      tinyobj::LoadObj(&attrib, &shapes, &unused, &warning, &error, &in, &materials, true, false))
      << error;
  MeshShape read;
  for (size_t i = 0; i + 2 < attrib.vertices.size(); i += 3)
    read.points.push_back({attrib.vertices[i], attrib.vertices[i + 1], attrib.vertices[i + 2]});
  for (const auto& shape : shapes)
    for (size_t i = 0; i + 2 < shape.mesh.indices.size(); i += 3)
      read.triangles.push_back({uint32_t(shape.mesh.indices[i].vertex_index),
                                uint32_t(shape.mesh.indices[i + 1].vertex_index),
                                uint32_t(shape.mesh.indices[i + 2].vertex_index)});
  return read;
}

// The library keeps single precision; the host keeps what the file says.
void expectSamePoints(const std::vector<Vec3>& ours, const std::vector<Vec3>& theirs,
                      const std::string& what) {
  ASSERT_EQ(ours.size(), theirs.size()) << what;
  for (size_t i = 0; i < ours.size(); ++i)
    for (auto axis : {&Vec3::x, &Vec3::y, &Vec3::z})
      EXPECT_NEAR(ours[i].*axis, theirs[i].*axis, 1e-6 * std::max(1.0, std::fabs(ours[i].*axis)))
          << what << ", point " << i;
}

double area(const std::vector<Vec3>& p, const std::array<uint32_t, 3>& t) {
  const Vec3 a = p[t[1]] - p[t[0]], b = p[t[2]] - p[t[0]];
  const Vec3 n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  return 0.5 * std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
}

Mesh imported(const std::string& text) {
  Mesh mesh;
  std::string error;
  EXPECT_TRUE(importObjText(text, mesh, error)) << error;
  return mesh;
}

TEST(MeshImport, ReadsWhatTheLibraryReadBefore) {
  const std::string square = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"comments, blank lines, names and groups",
       "# made by hand\n\no thing\nmtllib none.mtl\n" + square +
           "g top\nusemtl red\ns 1\nf 1 2 3\n# between\n\ng other\nf 1 3 4\n"},
      {"texture and normal indices, and none",
       square + "vt 0 0\nvt 1 0\nvt 1 1\nvn 0 0 1\nf 1/1/1 2/2/1 3/3/1\nf 1//1 3//1 4//1\n"
                "f 1/1 2/2 4/3\nf 2 3 4\n"},
      {"relative indices as the points come",
       "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\n"
       "v 5 5 5\nf -4 -1 -2\nf 1 -1 2\n"},
      {"a face before the points it names", "f 1 2 3\n" + square},
      {"CRLF, tabs and indented lines",
       "v 0 0 0\r\n\tv 1 0 0\r\n  v 1 1 0\r\nv\t0 1 0\r\n\r\n f\t1 2 3 4\r\n"},
      {"a weight or colours after the point, numbers as files write them",
       "v 1 2 3 1\nv -.5 1e2 +3.25 0.5 0.5 0.5\nv 1.5E-3 -0 7\nf 1 2 3\n"},
      {"quads split along the shorter diagonal, either way",
       square + "v 3 0 0\nv 4 0 0\nv 6 1 0\nv 3 1 0\nf 1 2 3 4\nf 5 6 7 8\nf 6 7 8 5\n"},
      {"lines, points and a face of two corners draw nothing",
       square + "l 1 2\np 3\nf 1 2\nf 1 2 3\n"},
  };
  for (const Case& c : cases) {
    const MeshShape theirs = libraryReading(c.text);
    const Mesh ours = imported(c.text);
    expectSamePoints(ours.points(), theirs.points, c.what);
    EXPECT_EQ(ours.triangles(), theirs.triangles) << c.what;
  }
}

// Convex faces of five and more corners: the same number of triangles covering the same area
// (the library clips ears in its own order; a fan is as good for a convex face).
TEST(MeshImport, LargerFacesCoverWhatTheLibraryCovers) {
  std::string text;
  for (int k = 0; k < 7; ++k)
    text += "v " + std::to_string(std::cos(k * 0.897)) + " " + std::to_string(std::sin(k * 0.897)) +
            " 0.25\n";
  text += "f 1 2 3 4 5\nf 1 2 3 4 5 6 7\n";
  const MeshShape theirs = libraryReading(text);
  const Mesh ours = imported(text);
  ASSERT_EQ(ours.triangles().size(), theirs.triangles.size());
  ASSERT_EQ(ours.triangles().size(), 3u + 5u);
  double ourArea = 0, theirArea = 0;
  for (const auto& t : ours.triangles()) ourArea += area(ours.points(), t);
  for (const auto& t : theirs.triangles) theirArea += area(theirs.points, t);
  EXPECT_NEAR(ourArea, theirArea, 1e-5);
}

// A grid of side x side points, its rows alternately CRLF, and quads between them whose
// relative indices reach back across many lines.
std::string gridText(int side) {
  std::string text = "# a grid\r\n";
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column)
      text += "v " + std::to_string(column) + " " + std::to_string(row) + " " +
              std::to_string((row * 7 + column * 3) % 5 * 0.1) + (row % 2 ? "\r\n" : "\n");
    if (row == 0) continue;
    for (int column = 1; column < side; ++column) {
      const int here = -(side - column), below = here - side;  // counted back from the last point
      text += "f " + std::to_string(below - 1) + " " + std::to_string(below) + " " +
              std::to_string(here) + " " + std::to_string(here - 1) + "\n";
    }
  }
  return text;
}

// A file many times the size of the parts read side by side: relative indices reach back
// across the parts' ends, quads and CRLF lines fall on them.
TEST(MeshImport, ALargeFileReadsAsItWouldInOnePiece) {
  const int side = 300;
  const std::string text = gridText(side);
  ASSERT_GT(text.size(), 2u << 20);
  const MeshShape theirs = libraryReading(text);
  const Mesh ours = imported(text);
  expectSamePoints(ours.points(), theirs.points, "grid");
  EXPECT_EQ(ours.triangles().size(), size_t(2 * (side - 1) * (side - 1)));
  EXPECT_EQ(ours.triangles(), theirs.triangles);
}

// A file is read a part at a time by the tasks that read the parts, not whole: it reads as its
// text does, whatever falls on the parts' ends.
TEST(MeshImport, AFileReadsAsItsText) {
  testing_support::ScratchFolder folder("mesh-file");
  std::string longFace = "f";  // a fan of 150 000 triangles on one line
  for (int k = 0; k < 150000; ++k) longFace += k % 2 ? " 2 3" : " 1";
  std::string shifted[9];  // every place a CRLF of 9-byte lines can have against a part's end
  for (int shift = 0; shift < 9; ++shift) {
    shifted[shift] = "#" + std::string(shift, '-') + "\r\n";
    while (shifted[shift].size() < (1u << 20)) shifted[shift] += "v 1 2 3\r\n";
    shifted[shift] += "f 1 2 3\r\nf -1 -2 -3\r\n";
  }
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"a grid over many parts", gridText(300)},
      {"lines longer than a part, the last without its end",
       "# " + std::string(700 << 10, 'x') + "\nv 0 0 0\nv 1 0 0\nv 0 1 0\n" + longFace},
      {"a short file", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3"},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (int shift = 0; shift < 9; ++shift) all.push_back({"CRLF lines shifted", shifted[shift]});
  for (const Case& c : all) {
    const std::filesystem::path file = folder.path() / "mesh.obj";
    std::ofstream(file, std::ios::binary) << c.text;
    Mesh fromFile;
    std::string error;
    ASSERT_TRUE(importObj(file, fromFile, error)) << c.what << ": " << error;
    const Mesh fromText = imported(c.text);
    EXPECT_EQ(fromFile.points(), fromText.points()) << c.what;
    EXPECT_EQ(fromFile.triangles(), fromText.triangles()) << c.what;
    EXPECT_FALSE(fromFile.triangles().empty()) << c.what;
  }
}

// Refused by its size before anything is read; a missing one with the system's reason; a pipe
// read whole as its writer writes.
TEST(MeshImport, FilesTooLargeMissingOrPiped) {
  testing_support::ScratchFolder folder("mesh-files");
  const std::filesystem::path large = folder.path() / "large.obj",
                              pipe = folder.path() / "pipe.obj";
  std::ofstream{large};
  std::filesystem::resize_file(large, kMaxMeshFileBytes + 1);  // sparse: nothing is written
  Mesh mesh;
  std::string error;
  EXPECT_FALSE(importObj(large, mesh, error));
  EXPECT_EQ(error, large.string() + ": mesh file too large");
  EXPECT_FALSE(importObj(folder.path() / "missing.obj", mesh, error));
  EXPECT_EQ(error, "cannot read " + (folder.path() / "missing.obj").string() +
                       ": No such file or directory");

  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(pipe) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"; });
  const bool read = importObj(pipe, mesh, error);
  writer.join();
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(mesh.triangles().size(), 1u);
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
    // Two threads at most: every thread costs address space of its own (its stack, its heap),
    // and a thread that cannot start would fail the import for another reason.
    const tbb::global_control threads(tbb::global_control::max_allowed_parallelism, 2);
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
