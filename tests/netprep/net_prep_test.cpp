// The network preparation as the host runs it, with the real plug-in folder: eight sibling
// folders with one scene per rig camera, and the cases it refuses before touching a file.
#include "folder_tree.h"
#include "host_fixture.h"
#include "scene/document.h"
#include "scene/scene_file.h"

namespace netprep_test {
namespace {

using namespace hexaform::scene;

constexpr int32_t kMergeRig = 1024743;
constexpr int32_t kPrepare = 1024744;
const char* const kTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

std::string cameraFolder(int n) { return "S_Camera" + std::to_string(n); }
std::string cameraScene(int n) { return cameraFolder(n) + ".hxf"; }

class NetPrep : public testing_support::HostTest {
 protected:
  ScratchFolder scratch;
  const fs::path& root() { return scratch.path(); }

  NetPrep() {
    // EXPECT rather than ASSERT, since a constructor cannot use the returning form. A failed load
    // is therefore reported but does not stop the test.
    std::string error;
    EXPECT_TRUE(host.load(testing_support::kPluginFolder, error)) << error;
  }

  // A document with the rig and a mesh from its folder, saved as file, open and active; its
  // folder also holds a texture folder and notes.
  Document& openScene(const fs::path& file) {
    writeFile(file.parent_path() / "tex" / "wood.jpg", "wood");
    writeFile(file.parent_path() / "notes.txt", "notes");
    writeFile(file.parent_path() / "shape.obj", kTriangle);
    Document& doc = host.documents().open(Document::makeNew());
    EXPECT_TRUE(run(kMergeRig));
    auto shape = std::make_unique<Object>("Shape", ObjectType::Mesh);
    shape->mesh.source = "shape.obj";
    doc.addObject(std::move(shape));
    doc.folder = file.parent_path();
    std::string error;
    EXPECT_TRUE(saveScene(doc, file, error)) << error;
    host.journal().clear();
    return doc;
  }
  bool run(int32_t id) { return host.commands().find(id)->execute(host.documents().active()); }

  // Expects exactly one message box. With none it returns an empty text instead of reading past
  // the end, and the caller's search for a phrase then fails as well.
  std::string onlyMessage() {
    auto boxes = events("message-box");
    EXPECT_EQ(boxes.size(), 1u);
    return boxes.empty() ? "" : boxes[0].fields["text"].get<std::string>();
  }
  size_t consoleLines(const std::string& text) {
    size_t n = 0;
    // The comparison adds 1 for a line with exactly this text and 0 for any other.
    for (const auto& e : events("console")) n += e.fields["text"] == text;
    return n;
  }
};

TEST_F(NetPrep, GivesEachCameraAFolderWithItsOwnSceneAndTheFoldersContent) {
  Document& doc = openScene(root() / "S" / "S.hxf");

  ASSERT_TRUE(run(kPrepare));
  EXPECT_FALSE(fs::exists(root() / "S"));
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(cameraFolder(n));
    const fs::path folder = root() / cameraFolder(n);
    std::vector<std::string> expected{"notes.txt", "shape.obj", "tex", cameraScene(n)};
    if (n == 8) expected.push_back("S.hxf");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(folder), expected);
    EXPECT_EQ(readFile(folder / "tex" / "wood.jpg"), "wood");

    ReadResult read = loadScene(folder / cameraScene(n));
    ASSERT_TRUE(read.document) << read.error;
    ASSERT_TRUE(read.document->renderView() && read.document->renderView()->camera);
    EXPECT_EQ(read.document->renderView()->camera->name, "Oculane Camera " + std::to_string(n));
    // Its mesh is the copy beside it, not the file in a folder that is gone.
    const Object* shape = read.document->findObject("Shape");
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->mesh.source, "shape.obj");
    EXPECT_EQ(shape->mesh.points().size(), 3u);
    // The user is told each scene under its final name (the saves named the hidden ones).
    EXPECT_EQ(consoleLines("prepared " + (folder / cameraScene(n)).string()), 1u);
  }
  // The document knows where it lies now: the scene's folder under its new name.
  EXPECT_EQ(doc.folder, root() / cameraFolder(8));
  EXPECT_EQ(doc.name, cameraScene(8));
  EXPECT_TRUE(events("message-box").empty());
  EXPECT_EQ(consoleLines("Save Error"), 0u);
  auto projects = events("save-project");
  ASSERT_EQ(projects.size(), 1u);
  EXPECT_EQ(projects[0].fields["file"], (root() / "S" / "S.hxf").string());
}

// A scene named nearly as long as the system allows a name ("S_Camera8.hxf" takes 255 bytes):
// the hidden folders each copy is built in fit as well.
TEST_F(NetPrep, ASceneWithTheLongestNameItsCamerasAllowIsPrepared) {
  const std::string scene(242, 's');
  openScene(root() / scene / (scene + ".hxf"));
  ASSERT_TRUE(run(kPrepare));
  EXPECT_TRUE(events("message-box").empty()) << onlyMessage();
  for (int n = 1; n <= 8; ++n) {
    const std::string camera = scene + "_Camera" + std::to_string(n);
    EXPECT_TRUE(fs::is_regular_file(root() / camera / (camera + ".hxf"))) << n;
  }
  EXPECT_EQ(namesIn(root()).size(), 8u);
}

TEST_F(NetPrep, ASceneThatCannotBeWrittenTakesBackEverythingTheRunMade) {
  // A folder where camera 3's scene belongs: it is copied into every camera folder, and only
  // camera 3's save runs into it.
  Document& doc = openScene(root() / "S" / "S.hxf");
  writeFile(root() / "S" / cameraScene(3) / "in-the-way.txt", "");
  const auto before = treeOf(root());

  EXPECT_FALSE(run(kPrepare));
  EXPECT_EQ(consoleLines("Save Error"), 1u);
  const std::string message = onlyMessage();
  EXPECT_NE(
      message.find((root() / cameraFolder(3) / cameraScene(3)).string() + " could not be written"),
      std::string::npos)
      << message;
  EXPECT_NE(message.find("Nothing was prepared"), std::string::npos) << message;
  EXPECT_EQ(treeOf(root()), before);
  EXPECT_EQ(doc.folder, root() / "S");
  EXPECT_EQ(doc.name, "S.hxf");
}

TEST_F(NetPrep, ASceneBesideOtherFilesIsPreparedFromTheProjectItsSaveMakes) {
  openScene(root() / "shared" / "S.hxf");
  writeFile(root() / "shared" / "someone-elses.txt", "keep");
  const auto before = treeOf(root() / "shared");

  ASSERT_TRUE(run(kPrepare));
  ASSERT_EQ(events("save-project").size(), 1u);
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(cameraFolder(n));
    std::vector<std::string> expected{"shape.obj", cameraScene(n)};
    if (n == 8) expected.push_back("S.hxf");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(root() / "shared" / cameraFolder(n)), expected);
  }
  // What lay beside the scene is neither copied nor changed.
  auto after = treeOf(root() / "shared");
  std::erase_if(after, [](const auto& entry) { return entry.first.rfind("S_Camera", 0) == 0; });
  EXPECT_EQ(after, before);
}

TEST_F(NetPrep, ALinkInsideTheFolderIsALinkInEveryCopy) {
  openScene(root() / "S" / "S.hxf");
  writeFile(root() / "assets" / "big.bin", "asset");
  fs::create_directory_symlink("../assets", root() / "S" / "shared");
  fs::create_directory_symlink("tex", root() / "S" / "textures");

  ASSERT_TRUE(run(kPrepare));
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(cameraFolder(n));
    const fs::path folder = root() / cameraFolder(n);
    EXPECT_EQ(fs::read_symlink(folder / "shared"), "../assets");
    EXPECT_EQ(fs::read_symlink(folder / "textures"), "tex");
    EXPECT_EQ(readFile(folder / "shared" / "big.bin"), "asset");
    EXPECT_EQ(readFile(folder / "textures" / "wood.jpg"), "wood");
  }
}

TEST_F(NetPrep, RefusesBeforeTouchingAnyFile) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::string message;
  };
  const Case cases[] = {
      {"never saved", [&] { host.documents().open(Document::makeNew()); },
       "The scene has never been saved."},
      {"a camera folder exists",
       [&] {
         openScene(root() / "S" / "S.hxf");
         writeFile(root() / cameraFolder(5) / "render.png", "earlier");
       },
       (root() / cameraFolder(5)).string() + " exists already"},
      {"a camera file exists",
       [&] {
         openScene(root() / "S" / "S.hxf");
         writeFile(root() / cameraFolder(8), "a file");
       },
       (root() / cameraFolder(8)).string() + " exists already"},
      {"a link that leads nowhere under a camera folder's name",
       [&] {
         openScene(root() / "S" / "S.hxf");
         fs::create_symlink("nowhere", root() / cameraFolder(2));
       },
       (root() / cameraFolder(2)).string() + " exists already"},
      {"camera 8's scene inside the folder",
       [&] {
         openScene(root() / "S" / "S.hxf");
         writeFile(root() / "S" / cameraScene(8), "someone's");
       },
       (root() / "S" / cameraScene(8)).string() + " exists already"},
      {"camera 3 missing",
       [&] {
         Document& doc = openScene(root() / "S" / "S.hxf");
         doc.removeObject(doc.findObject("Oculane Camera 3"));
       },
       "An Oculane camera is missing from the scene. Merge the Oculane rig first."},
      {"no render view", [&] { openScene(root() / "S" / "S.hxf").setRenderView(Document::npos); },
       "The scene has no render view"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root());
    fs::create_directories(root());
    c.setUp();
    host.journal().clear();
    const auto before = treeOf(root());

    EXPECT_FALSE(run(kPrepare));
    EXPECT_EQ(treeOf(root()), before);
    const std::string message = onlyMessage();
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_TRUE(events("save-project").empty());
    host.documents().release(host.documents().active());
  }
}

}  // namespace
}  // namespace netprep_test
