// An imported model saved as a reference to its file and node, and read back from it.
#include <gtest/gtest.h>

#include "disk/whole_file.h"
#include "fixtures.h"

namespace hexaform::testing {
namespace {

// Imports a textured glTF box into a new document, saves that document as a scene file and loads
// it again, comparing what comes back. boxScene builds the document from the model copy that
// SavedBox keeps in its scratch folder, so a test can delete the model or save the scene elsewhere
// without touching the shared test models. The tests then look at rendered pixels, the text of the
// scene file, the error of a failed load and the mesh reference as read back.
constexpr int kWidth = 48, kHeight = 32;

// The textured box beside a scene in a folder of its own.
struct SavedBox {
  ScratchFolder folder;
  std::filesystem::path scene;
  // The members are initialized in the order of their declaration, so folder must stay declared
  // before scene, whose path is made from it.
  explicit SavedBox(const std::string& name) : folder(name), scene(folder.path() / "box.hxf") {
    for (const char* file : {"BoxTextured.gltf", "BoxTextured0.bin", "CesiumLogoFlat.png"})
      std::filesystem::copy_file(testModel("glTF2/BoxTextured-glTF") / file, folder.path() / file);
  }
};

std::unique_ptr<scene::Document> boxScene(const std::filesystem::path& model) {
  auto doc = scene::Document::makeNew();
  doc->renderView()->editorTransform.position = {0, 60, -250};
  doc->renderView()->editorTransform.rotation = {0.3, 0.25, 0};
  lightFromTheRig(*doc);
  const scene::ModelImport imported = scene::importModel(*doc, model);
  EXPECT_TRUE(imported.root) << imported.error;
  // This turn is set on the object after the import, so the scene file has to carry it; were it
  // lost, the reopened image would differ.
  imported.root->transform.rotation = {0.6, 0, 0};
  return doc;
}

TEST(RoundTrip, ASavedImportReopensToTheSameImageBytesAndKeepsOnlyItsReference) {
  SavedBox box("round-trip");
  auto doc = boxScene(box.folder.path() / "BoxTextured.gltf");
  const render::Image before = renderView(*doc, kWidth, kHeight, nullptr, 4);
  // Without this, two empty images would pass the comparison at the end.
  EXPECT_GT(coverage(before), 0.05);

  std::string error;
  ASSERT_TRUE(scene::saveScene(*doc, box.scene, error)) << error;
  const std::string text = disk::readWholeFile(box.scene, 1 << 20).text;
  EXPECT_NE(text.find(R"("asset":"BoxTextured.gltf")"), std::string::npos) << text;
  EXPECT_EQ(text.find("points"), std::string::npos) << "geometry copied into the scene";

  scene::ReadResult reopened = scene::loadScene(box.scene);
  ASSERT_TRUE(reopened.document) << reopened.error;
  const render::Image after = renderView(*reopened.document, kWidth, kHeight, nullptr, 4);
  EXPECT_TRUE(samePixels(after, before));
}

TEST(RoundTrip, AMissingModelIsAMessageNamingItsFile) {
  SavedBox box("missing");
  auto doc = boxScene(box.folder.path() / "BoxTextured.gltf");
  std::string error;
  ASSERT_TRUE(scene::saveScene(*doc, box.scene, error)) << error;
  // Removed only after the save, so that it is the load that misses the model.
  std::filesystem::remove(box.folder.path() / "BoxTextured.gltf");
  const scene::ReadResult reopened = scene::loadScene(box.scene);
  EXPECT_FALSE(reopened.document);
  EXPECT_NE(reopened.error.find("BoxTextured.gltf"), std::string::npos) << reopened.error;
  EXPECT_EQ(reopened.error.find('\n'), std::string::npos) << reopened.error;
}

TEST(RoundTrip, SavingIntoAnotherFolderKeepsTheReferenceToTheSameFile) {
  SavedBox box("elsewhere");
  auto doc = boxScene(box.folder.path() / "BoxTextured.gltf");
  std::string error;
  std::filesystem::create_directories(box.folder.path() / "deeper");
  ASSERT_TRUE(scene::saveScene(*doc, box.folder.path() / "deeper" / "box.hxf", error)) << error;
  scene::ReadResult reopened = scene::loadScene(box.folder.path() / "deeper" / "box.hxf");
  ASSERT_TRUE(reopened.document) << reopened.error;
  const scene::Object* mesh = nullptr;
  // The pointer kept here points into the reopened document, which therefore has to outlive the
  // checks below.
  reopened.document->forEachObject([&](const scene::Object& o) {
    if (o.type == scene::ObjectType::Mesh) mesh = &o;
  });
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->mesh.asset.file, "../BoxTextured.gltf");
  // Six faces of two triangles make 12, so the geometry was read through the rewritten reference.
  EXPECT_EQ(mesh->mesh.triangles().size(), 12u);
}

}  // namespace
}  // namespace hexaform::testing
