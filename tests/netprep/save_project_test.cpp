// The host's "Save Project": the scene in a folder of its own named after it, with the meshes
// and textures it uses beside it.
#include "folder_tree.h"
#include "host_fixture.h"
#include "scene/document.h"
#include "scene/scene_file.h"

namespace netprep_test {
namespace {

using namespace hexaform::scene;

// Runs the host's save command on scenes in a scratch folder and checks the files on disk, the
// references held by the document and the events in the host's journal. A test first writes the
// files the scene uses, then openSaved saves a scene that names them and leaves its document open,
// and run executes the command on the active document. Where the command has to fail, a listing of
// the whole tree taken just before it must match the one taken after.
constexpr int32_t kSaveProject = 12255;
// openSaved stores each texture path under this key and textureReferences reads it back, so both
// must use the same one.
constexpr int32_t kTextureKey = 1;
const char* const kTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

class SaveProject : public testing_support::HostTest {
 protected:
  ScratchFolder scratch;
  const fs::path& root() { return scratch.path(); }

  // A document with a mesh and the textures named, saved to file.
  Document& openSaved(const fs::path& file, const std::string& mesh,
                      const std::vector<std::string>& textures) {
    auto doc = Document::makeNew();
    auto object = std::make_unique<Object>("Shape", ObjectType::Mesh);
    object->mesh.source = mesh;
    doc->addObject(std::move(object));
    // Each texture gets a material of its own, even when a name repeats, so textureReferences
    // answers in the order of this list.
    for (size_t i = 0; i < textures.size(); ++i) {
      NamedSettings material{"Material " + std::to_string(i), {}};
      material.settings.set(kTextureKey, FilePath{textures[i]});
      doc->addMaterial(material);
    }
    // The references are written as seen from the document's own folder.
    doc->folder = file.parent_path();
    // A test may have put no file in this folder yet, as when every file the scene names is
    // missing.
    fs::create_directories(doc->folder);
    std::string error;
    EXPECT_TRUE(saveScene(*doc, file, error)) << error;
    // The document is handed over to the host; the reference returned is good only until the host
    // releases it.
    return host.documents().open(std::move(doc));
  }
  bool run() { return host.commands().find(kSaveProject)->execute(host.documents().active()); }

  static std::vector<std::string> textureReferences(const Document& doc) {
    std::vector<std::string> references;
    for (const NamedSettings& m : doc.materials())
      references.push_back(m.settings.getPath(kTextureKey).text);
    return references;
  }
  // Relies on the mesh that openSaved adds being the document's first object.
  static std::string meshReference(const Document& doc) { return doc.objects()[0]->mesh.source; }
};

TEST_F(SaveProject, GathersWhatTheSceneUsesIntoAFolderNamedAfterIt) {
  writeFile(root() / "meshes" / "shape.obj", kTriangle);
  writeFile(root() / "maps" / "wood.jpg", "wood");
  writeFile(root() / "other" / "wood.jpg", "other wood");
  writeFile(root() / "work" / "notes.txt", "notes");
  // The references are relative to "work". The first and third name the same file, while the
  // second shares only its file name.
  Document& doc = openSaved(root() / "work" / "S.hxf", "../meshes/shape.obj",
                            {"../maps/wood.jpg", "../other/wood.jpg", "../maps/wood.jpg"});

  ASSERT_TRUE(run());
  const fs::path project = root() / "work" / "S";
  // The notes beside the scene stay behind, since nothing in the scene refers to them.
  EXPECT_EQ(namesIn(project), (std::vector<std::string>{"S.hxf", "shape.obj", "tex"}));
  EXPECT_EQ(readFile(project / "tex" / "wood.jpg"), "wood");
  EXPECT_EQ(readFile(project / "tex" / "wood-2.jpg"), "other wood");
  // Three materials but two files: the repeated reference shares the first copy, and the different
  // file of the same name gets "-2".
  EXPECT_EQ(namesIn(project / "tex"), (std::vector<std::string>{"wood-2.jpg", "wood.jpg"}));
  EXPECT_EQ(doc.folder, project);
  EXPECT_EQ(doc.name, "S.hxf");

  // The saved scene names the copies relative to itself and finds its mesh there.
  ReadResult read = loadScene(project / "S.hxf");
  ASSERT_TRUE(read.document) << read.error;
  EXPECT_EQ(meshReference(*read.document), "shape.obj");
  EXPECT_EQ(read.document->objects()[0]->mesh.points().size(), 3u);
  EXPECT_EQ(textureReferences(*read.document),
            (std::vector<std::string>{"tex/wood.jpg", "tex/wood-2.jpg", "tex/wood.jpg"}));
  // The open document was changed along with the file, so its references fit its new folder.
  EXPECT_EQ(textureReferences(doc), textureReferences(*read.document));
  EXPECT_TRUE(events("message-box").empty());
}

TEST_F(SaveProject, AProjectAlreadyInItsFolderIsSavedInPlace) {
  writeFile(root() / "S" / "shape.obj", kTriangle);
  writeFile(root() / "S" / "tex" / "wood.jpg", "wood");
  // The texture is named without its folder, yet it lies in "tex"; the save finds it there and
  // writes the reference out as "tex/wood.jpg".
  Document& doc = openSaved(root() / "S" / "S.hxf", "shape.obj", {"wood.jpg"});

  ASSERT_TRUE(run());
  EXPECT_EQ(namesIn(root()), std::vector<std::string>{"S"});
  // The scene's folder already bears its name, so no second "S" is made inside it.
  EXPECT_EQ(namesIn(root() / "S"), (std::vector<std::string>{"S.hxf", "shape.obj", "tex"}));
  EXPECT_EQ(meshReference(doc), "shape.obj");
  EXPECT_EQ(textureReferences(doc), std::vector<std::string>{"tex/wood.jpg"});
}

TEST_F(SaveProject, AMissingFileKeepsItsReferenceAndIsReported) {
  Document& doc = openSaved(root() / "work" / "S.hxf", "../gone.obj", {"nowhere.jpg"});

  // Files that cannot be found do not make the command fail; they are only listed in its event.
  ASSERT_TRUE(run());
  // With no texture to copy, not even an empty "tex" folder is made.
  EXPECT_EQ(namesIn(root() / "work" / "S"), std::vector<std::string>{"S.hxf"});
  // Seen from the project, the mesh reference still names the place it was looked for.
  EXPECT_EQ(meshReference(doc), "../../gone.obj");
  EXPECT_EQ(textureReferences(doc), std::vector<std::string>{"nowhere.jpg"});
  auto saved = events("save-project");
  ASSERT_EQ(saved.size(), 1u);
  // The list gives the references as they stood before the save, not as rewritten for the project
  // folder.
  EXPECT_EQ(saved[0].fields["notFound"], (nlohmann::json{"../gone.obj", "nowhere.jpg"}));
}

TEST_F(SaveProject, AFailedSaveTakesBackItsCopiesAndTheDocumentsReferences) {
  writeFile(root() / "maps" / "wood.jpg", "wood");
  Document& doc = openSaved(root() / "S" / "S.hxf", "", {"../maps/wood.jpg"});
  // A scene is saved only over a regular file: a folder in its place makes the write fail.
  std::filesystem::remove(root() / "S" / "S.hxf");
  // writeFile makes the parent folders of its file, which turns "S.hxf" into a folder that is not
  // empty.
  writeFile(root() / "S" / "S.hxf" / "in-the-way.txt", "");
  const auto before = treeOf(root());

  EXPECT_FALSE(run());
  // The wood.jpg copied for the project must be gone again, and so must any "tex" folder made for
  // it.
  EXPECT_EQ(treeOf(root()), before);
  EXPECT_EQ(textureReferences(doc), std::vector<std::string>{"../maps/wood.jpg"});
  EXPECT_EQ(doc.folder, root() / "S");
  auto boxes = events("message-box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].fields["text"].get<std::string>().find("The project was not saved"),
            std::string::npos);
}

TEST_F(SaveProject, RefusesWithAMessageAndWritesNothing) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    const char* message;
  };
  // The set-ups are functions because each has to run inside the loop, after the root has been
  // emptied.
  const Case cases[] = {
      {"never saved", [&] { host.documents().open(Document::makeNew()); },
       "This scene has never been saved."},
      {"the project folder is taken",
       [&] {
         // The scene lies in "work", so its project folder would be "work/S", which already holds
         // a file that is not the scene's.
         writeFile(root() / "work" / "S" / "mine.txt", "someone else's");
         openSaved(root() / "work" / "S.hxf", "", {});
       },
       "exists already and is not the scene's folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root());
    fs::create_directories(root());
    host.journal().clear();
    c.setUp();
    // Taken after the set-up, so that only what the command itself does could make a difference.
    const auto before = treeOf(root());

    EXPECT_FALSE(run());
    EXPECT_EQ(treeOf(root()), before);
    auto boxes = events("message-box");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].fields["text"].get<std::string>().find(c.message), std::string::npos)
        << boxes[0].fields["text"];
    // The host serves all the cases, so each document is released before the next set-up opens its
    // own.
    host.documents().release(host.documents().active());
  }
}

}  // namespace
}  // namespace netprep_test
