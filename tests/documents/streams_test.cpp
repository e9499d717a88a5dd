// Nodes written to the host's chunked stream and read back, and the data a plug-in keeps with a
// node.
#include "document_fixture.h"
#include "scene/scene_file.h"

namespace {

namespace scene = hexaform::scene;

// Round trips are judged by comparing the scene text of whole documents, so a test need not list
// the properties it expects to survive. The files go to the fixture's scratch directory.
class Streams : public DocumentProbeTest {
 protected:
  int32 write(HxfNode* doc, HxfNode* node, const std::string& file) {
    return fn<int32(HxfNode*, HxfNode*, const char*)>("probe_write_hyper_file")(doc, node,
                                                                                file.c_str());
  }
  int32 read(HxfNode* doc, HxfNode* node, const std::string& file, std::string* warning = nullptr) {
    // Zeroed, so that `warning` becomes an empty string when the probe writes no note. The error
    // code is returned either way.
    char note[256] = {};
    int32 error = fn<int32(HxfNode*, HxfNode*, const char*, char*, int32)>("probe_read_hyper_file")(
        doc, node, file.c_str(), note, int32(sizeof note));
    if (warning) *warning = note;
    return error;
  }
  std::string file(const char* name) { return (scratch() / name).string(); }
  HxfNode* material(HxfNode* doc, const char* name, int32 value) {
    return fn<HxfNode*(HxfNode*, const char*, HxfNode*, int32, int32)>("probe_insert_material")(
        doc, name, nullptr, 1, value);
  }
  static std::string saved(const scene::Document& doc) { return scene::writeScene(doc).text; }
};

TEST_F(Streams, ADocumentReadBackEqualsTheOneWritten) {
  HxfNode* doc = open(demo());
  material(doc, "Chrome", 3);
  setTime(doc, 4, 25);
  // Taken after the material and the time are set and just before writing, so it describes exactly
  // what goes into the file.
  const std::string original = saved(*host.documents().active());
  ASSERT_EQ(write(doc, doc, file("doc.hf")), FILEERROR_NONE);

  // Reads into a newly allocated document that is not open in the host, so it has to be freed at
  // the end.
  HxfNode* copy = fn<HxfNode*()>("probe_alloc")();
  ASSERT_EQ(read(copy, copy, file("doc.hf")), FILEERROR_NONE);
  EXPECT_EQ(saved(*hexaform::Nodes::document(copy)), original);
  EXPECT_EQ(name(search(copy, "Near Ball")), "Near Ball");
  // 4/25 cannot be reduced, so the pair comes back as it was set.
  EXPECT_EQ(time(copy), std::make_pair(4.0, 25.0));

  // Read over a changed document, the file's contents replace what it held.
  setTime(doc, 9, 25);
  fn<void(HxfNode*)>("probe_flush")(doc);
  ASSERT_EQ(read(doc, doc, file("doc.hf")), FILEERROR_NONE);
  EXPECT_EQ(saved(*host.documents().active()), original);
  EXPECT_EQ(host.documents().active()->name, "demo.hxf") << "the document's name stays";
  free(copy);
}

TEST_F(Streams, AStreamThatIsNotADocumentIsRefused) {
  HxfNode* doc = open(demo());
  HxfNode* chrome = material(doc, "Chrome", 3);
  // The stream itself is valid but holds a material, so the refusal below comes from the kind of
  // node and not from a damaged file.
  ASSERT_EQ(write(doc, chrome, file("material.hf")), FILEERROR_NONE);
  const std::string before = saved(*host.documents().active());
  std::string warning;
  // The kind has to be checked before the document is touched: a refused read must leave it as it
  // was.
  EXPECT_EQ(read(doc, doc, file("material.hf"), &warning), FILEERROR_WRONG_VALUE);
  EXPECT_EQ(warning, "the stream holds another kind of node");
  EXPECT_EQ(saved(*host.documents().active()), before) << "nothing changed";
  EXPECT_EQ(read(doc, doc, file("missing.hf")), FILEERROR_OPEN);
  // An object cannot be written on its own. The refusal must not leave an empty or partial file
  // behind, which the next line checks.
  EXPECT_EQ(write(doc, search(doc, "Floor"), file("object.hf")), FILEERROR_UNSUPPORTED);
  EXPECT_FALSE(std::filesystem::exists(file("object.hf")));
}

TEST_F(Streams, NodesShareAStreamAsDataOrAsObjects) {
  HxfNode* doc = open(demo());
  HxfNode* rd = fn<HxfNode*(HxfNode*, int32)>("probe_insert_render_data")(doc, 640);
  HxfNode* chrome = material(doc, "Chrome", 3);
  auto writePair = fn<Bool(HxfNode*, HxfNode*, const char*, Bool)>("probe_write_pair");
  auto readPair = fn<Bool(HxfNode*, HxfNode*, const char*, Bool)>("probe_read_pair");
  // Both forms go through the same round trip, each with its own file; objects.hf is needed again
  // after the loop.
  for (Bool asObjects : {false, true}) {
    SCOPED_TRACE(asObjects ? "objects" : "data");
    const std::string path = file(asObjects ? "objects.hf" : "data.hf");
    ASSERT_TRUE(writePair(rd, chrome, path.c_str(), asObjects));
    // The targets start with other values, width 1, name "Other" and setting 0, so a match below
    // can only come from the stream. They must be read in the order they were written, render data
    // first.
    HxfNode* otherRd = fn<HxfNode*(HxfNode*, int32)>("probe_insert_render_data")(doc, 1);
    HxfNode* otherMaterial = material(doc, "Other", 0);
    ASSERT_TRUE(readPair(otherRd, otherMaterial, path.c_str(), asObjects));
    EXPECT_EQ(name(otherRd), "Inserted");
    EXPECT_EQ(fn<int32(HxfNode*, int32)>("probe_setting")(otherRd, RS_WIDTH), 640);
    EXPECT_EQ(name(otherMaterial), "Chrome");
    EXPECT_EQ(fn<int32(HxfNode*, int32)>("probe_setting")(otherMaterial, 1), 3);
  }
  // As objects, each chunk names its kind: read the other way round, the first one refuses.
  EXPECT_FALSE(readPair(chrome, rd, file("objects.hf").c_str(), true));
}

TEST_F(Streams, CustomDataStaysWithTheNode) {
  HxfNode* floor = search(open(demo()), "Floor");
  // -1 is the probe's answer while nothing is stored under id 5.
  EXPECT_EQ(fn<int32(HxfNode*, int32)>("probe_custom")(floor, 5), -1);
  fn<void(HxfNode*, int32, int32)>("probe_set_custom")(floor, 5, 42);
  EXPECT_EQ(fn<int32(HxfNode*, int32)>("probe_custom")(floor, 5), 42);
}

}  // namespace
