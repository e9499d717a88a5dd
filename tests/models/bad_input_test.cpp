// Models that cannot be read, or only in part: a one-line message, never a crash or a hang; a
// missing image is a warning and the surface keeps its colour.
#include <gtest/gtest.h>

#include "disk/whole_file.h"
#include "fixtures.h"

namespace hexaform::testing {
namespace {

std::string readAll(const std::filesystem::path& file) {
  return disk::readWholeFile(file, std::size_t(1) << 26).text;
}

// Returns void because ASSERT_TRUE needs it. A failure ends only this helper: the builder that
// called it still returns its path, with the test already marked as failed.
void write(const std::filesystem::path& file, const std::string& text) {
  std::string reason;
  ASSERT_TRUE(disk::replaceFile(file, text, reason)) << reason;
}

// A glTF of one triangle whose buffer is `uri`, holding `count` points.
std::string triangleGltf(const std::string& uri, const std::string& count) {
  // The count is spliced in as text and may be any number, while both byteLengths stay at 36:
  // three points of three 4-byte floats.
  return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": [{"mesh": 0}], "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
    "buffers": [{"uri": ")" +
         uri + R"(", "byteLength": 36}],
    "bufferViews": [{"buffer": 0, "byteLength": 36}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": )" +
         count + R"(, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]}]})";
}

std::string triangleBytes() {
  // The corners (0, 0, 0), (1, 0, 0) and (0, 1, 0) agree with the min and max written in the glTF,
  // and nine floats make its 36 bytes.
  const float p[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  return std::string(reinterpret_cast<const char*>(p), sizeof p);
}

struct BadModel {
  const char* name;
  // Writes the model into the folder and returns its file.
  std::function<std::filesystem::path(const std::filesystem::path&)> make;
  // Searched for within the error, so the wording around it may change without breaking the case.
  const char* says;  // a part of the message
};

void PrintTo(const BadModel& m, std::ostream* os) { *os << m.name; }

const BadModel kBad[] = {
    {"a cut-off glb",
     [](const std::filesystem::path& folder) {
       // The first half keeps the glb header, which still states the length of the whole file.
       const std::string whole =
           readAll(testModel("glTF2/BoxTextured-glTF-Binary/BoxTextured.glb"));
       write(folder / "cut.glb", whole.substr(0, whole.size() / 2));
       return folder / "cut.glb";
     },
     "cut.glb"},
    {"a buffer outside the model's folder",
     [](const std::filesystem::path& folder) {
       std::filesystem::create_directories(folder / "model");
       // The buffer exists, has the right 36 bytes and fits the count of 3, so its place one level
       // above the model is the only thing left to refuse.
       write(folder / "outside.bin", triangleBytes());
       write(folder / "model" / "escape.gltf", triangleGltf("../outside.bin", "3"));
       return folder / "model" / "escape.gltf";
     },
     "not in its folder"},
    {"an absurd count",
     [](const std::filesystem::path& folder) {
       write(folder / "triangle.bin", triangleBytes());
       // At 12 bytes a point this count claims 48,000,000,000 bytes from a buffer of 36. The
       // expected text is just the file's name, so the case does not fix which check refuses it.
       write(folder / "absurd.gltf", triangleGltf("triangle.bin", "4000000000"));
       return folder / "absurd.gltf";
     },
     "absurd.gltf"},
    {"points that are not finite",
     [](const std::filesystem::path&) {
       // Read where it lies among the test models, so the scratch folder stays empty.
       return testModel("glTF2/BoxWithInfinites-glTF-Binary/BoxWithInfinites.glb");
     },
     "not finite"},
    // Debian's library frees a block twice on this broken ASCII FBX (found by fuzzing); the
    // importer's process ends, the host reports it (a signal, or AddressSanitizer's exit 1).
    {"a file that crashes the library",
     [](const std::filesystem::path& folder) {
       std::filesystem::copy_file(std::filesystem::path(MODEL_FILES) / "frees_twice.fbx",
                                  folder / "frees_twice.fbx");
       return folder / "frees_twice.fbx";
     },
     "the importer"},
    {"only lines", [](const std::filesystem::path&) { return testModel("OBJ/testline.obj"); },
     "only points or lines"},
    {"only points", [](const std::filesystem::path&) { return testModel("PLY/points.ply"); },
     "only points or lines"},
    {"no model at all",
     [](const std::filesystem::path& folder) {
       // The extension promises an FBX, but the content is one byte repeated 4096 times.
       write(folder / "noise.fbx", std::string(4096, '\x7f'));
       return folder / "noise.fbx";
     },
     "noise.fbx"},
};

class BadModels : public ::testing::TestWithParam<BadModel> {};

TEST_P(BadModels, AreRefusedWithOneLineNamingTheFile) {
  ScratchFolder folder("bad");
  // The scratch folder must outlive the read, since most builders put their model into it.
  const std::filesystem::path file = GetParam().make(folder.path());
  const scene::ModelRead read = scene::readModel(file);
  ASSERT_FALSE(read.model);
  EXPECT_NE(read.error.find(GetParam().says), std::string::npos) << read.error;
  // Checked apart from the case's own text, because a text such as "not finite" does not say which
  // file was meant.
  EXPECT_NE(read.error.find(file.filename().string()), std::string::npos) << read.error;
  // Even a line break at the very end fails.
  EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
}

// The case names hold spaces, which googletest does not allow in test names, so no name generator
// is given and the cases are numbered from 0.
INSTANTIATE_TEST_SUITE_P(Models, BadModels, ::testing::ValuesIn(kBad));

// A plain TEST can share the name BadModels because the cases above are registered under the
// prefix Models/.
TEST(BadModels, AMissingImageIsAWarningAndTheSurfaceKeepsItsColour) {
  ScratchFolder folder("missing-image");
  // The glTF and its buffer are copied and the image is left behind, so the geometry can be read
  // in full and only CesiumLogoFlat.png is missing.
  for (const char* file : {"BoxTextured.gltf", "BoxTextured0.bin"})
    std::filesystem::copy_file(testModel("glTF2/BoxTextured-glTF") / file, folder.path() / file);
  const scene::ModelRead read = scene::readModel(folder.path() / "BoxTextured.gltf");
  ASSERT_TRUE(read.model) << read.error;
  ASSERT_EQ(read.model->warnings.size(), 1u);
  EXPECT_NE(read.model->warnings[0].find("CesiumLogoFlat.png"), std::string::npos);
  const scene::ModelNode* mesh = scene::findNode(*read.model, "0");
  // Fatal, as the lines below go through both pointers.
  ASSERT_TRUE(mesh && mesh->shape);
  ASSERT_EQ(mesh->shape->surface.materials.size(), 1u);
  // The material itself stays, only without a texture.
  EXPECT_FALSE(mesh->shape->surface.materials[0].baseTexture);
}

}  // namespace
}  // namespace hexaform::testing
