// Nodes through the layer: bits, names and searches, user data, objects a plug-in owns.
#include "document_fixture.h"
#include "table/groups.h"

namespace {

class Nodes : public DocumentProbeTest {};

TEST_F(Nodes, ToggleBitClearsTheMaskWhenAnyOfItIsSetAndSetsItOtherwise) {
  HxfNode* doc = open(demo());
  HxfNode* floor = search(doc, "Floor");
  struct Case {
    // 6 toggled by 4 has the bit set and drops to 2. 2 toggled by 5 shares no bit with the mask
    // and becomes 7. 1 toggled by 5 shares only one, which is enough to clear the whole mask and
    // give 0. An empty mask changes nothing.
    int32 bits, mask, expected;
  } cases[] = {{0, 4, 4}, {4, 4, 0}, {6, 4, 2}, {2, 5, 7}, {5, 5, 0}, {1, 5, 0}, {8, 0, 8}};
  for (HxfNode* node : {doc, floor})
    for (const Case& c : cases)
      EXPECT_EQ(fn<int32(HxfNode*, int32, int32)>("probe_toggle")(node, c.bits, c.mask), c.expected)
          << c.bits << " toggled by " << c.mask;
}

TEST_F(Nodes, NodeBitsChangeAsAskedAndSayWhetherTheyDid) {
  HxfNode* floor = search(open(demo()), "Floor");
  // The result says whether the bit changed, not whether it is set now; the second probe reads the
  // state.
  auto change = fn<Bool(HxfNode*, int32, int32)>("probe_change_nbit");
  auto get = fn<Bool(HxfNode*, int32)>("probe_nbit");
  struct Case {
    // The rows run in order on the same node and build on each other. Bit 3 is set, set again
    // without a change, toggled off, then cleared without a change. 63 is the last valid bit; 64
    // and -1 are refused, and a control of 0 does nothing.
    int32 bit, control;
    bool changed, after;
  } cases[] = {{3, NBITCONTROL_SET, true, true},     {3, NBITCONTROL_SET, false, true},
               {3, NBITCONTROL_TOGGLE, true, false}, {3, NBITCONTROL_CLEAR, false, false},
               {63, NBITCONTROL_TOGGLE, true, true}, {64, NBITCONTROL_SET, false, false},
               {-1, NBITCONTROL_SET, false, false},  {5, 0, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(change(floor, c.bit, c.control), c.changed) << c.bit << " with " << c.control;
    EXPECT_EQ(get(floor, c.bit), c.after) << c.bit << " with " << c.control;
  }
}

TEST_F(Nodes, RenderSettingsHandedToADocumentKeepTheirHandle) {
  HxfNode* doc = open(demo());
  HxfNode* rd = fn<HxfNode*(HxfNode*, int32)>("probe_insert_render_data")(doc, 640);
  ASSERT_NE(rd, nullptr);
  // Read through the handle after the document has taken the settings over, so the handle must
  // still lead to them.
  EXPECT_EQ(name(rd), "Inserted");
  EXPECT_EQ(fn<int32(HxfNode*, int32)>("probe_render_long")(doc, RS_WIDTH), 640);
  // The demo scene brings one set of render settings, and the new one joins it.
  EXPECT_EQ(host.documents().active()->renderData().size(), 2u);
  EXPECT_EQ(host.documents().active()->activeRenderData()->name, "Inserted");
}

// Placed first or after another, and the settings that were active stay active.
TEST_F(Nodes, RenderSettingsGoWhereTheyAreInserted) {
  HxfNode* doc = open(demo());
  auto insert = fn<HxfNode*(HxfNode*, HxfNode*, const char*)>("probe_insert_render_data_after");
  const hexaform::scene::Document* scene = host.documents().active();
  // A copy of the name, to compare with after the insertions.
  const std::string active = scene->activeRenderData()->name;
  // Without a predecessor the settings go to the front, before those the scene came with.
  HxfNode* first = insert(doc, nullptr, "First");
  insert(doc, first, "Second");
  EXPECT_EQ(scene->activeRenderData()->name, active);
  // Unlike the insertions above, this probe appends its settings at the end and makes them active.
  HxfNode* last = fn<HxfNode*(HxfNode*, int32)>("probe_insert_render_data")(doc, 640);
  insert(doc, last, "After the last");
  std::vector<std::string> names;
  for (const auto& rd : scene->renderData()) names.push_back(rd->name);
  // First went to the front and Second behind it, which pushes the scene's own settings to third
  // place. Inserted was appended, and the last one placed after it.
  EXPECT_EQ(names,
            (std::vector<std::string>{"First", "Second", active, "Inserted", "After the last"}));
  EXPECT_EQ(scene->activeRenderData()->name, "Inserted");
  EXPECT_EQ(name(first), "First") << "the handle follows the settings";
}

TEST_F(Nodes, ADocumentsSettingsAreItsParameters) {
  HxfNode* doc = open(demo());
  EXPECT_EQ(fn<int32(HxfNode*, int32)>("probe_document_setting")(doc, 1001), 25);
  fn<void(HxfNode*, int32, int32)>("probe_set_document_setting")(doc, 1001, 24);
  // Setting 1001 and the frame rate accessor reach the same value, so a write through one is read
  // through the other.
  EXPECT_EQ(fn<int32(HxfNode*)>("probe_fps")(doc), 24);
  EXPECT_EQ(text<HxfNode*>("probe_document_name", doc), "demo.hxf") << "the rest stays";
}

TEST_F(Nodes, TheSearchFindsTheFirstOfTwoRigs) {
  HxfNode* doc = open(demo());
  ASSERT_TRUE(merge(doc, rig(), 3));
  // Merging the same file again does not rename anything, which gives two objects of each name.
  ASSERT_TRUE(merge(doc, rig(), 3));
  hexaform::scene::Document* scene = host.documents().active();
  std::vector<hexaform::scene::Object*> cameras;
  // Collected in the scene's own order, so the first entry is the one the search has to return.
  scene->forEachObject([&](hexaform::scene::Object& o) {
    if (o.name == "Oculane Camera 1") cameras.push_back(&o);
  });
  ASSERT_EQ(cameras.size(), 2u);
  // Both cameras have the same name, so only the handle tells which of them was found.
  EXPECT_EQ(search(doc, "Oculane Camera 1"), host.nodes().handle(*scene, cameras[0]));
  EXPECT_EQ(name(search(doc, "Oculane Camera 1")), "Oculane Camera 1");
  EXPECT_EQ(search(doc, "Oculane Camera 9"), nullptr);
}

TEST_F(Nodes, TheIncrementingSearchAlsoTakesNumberedNames) {
  hexaform::scene::Document& scene =
      host.documents().open(std::make_unique<hexaform::scene::Document>());
  // What follows the dot here is no number, so the incrementing search must pass this object over.
  scene.addObject(
      std::make_unique<hexaform::scene::Object>("Cube.x", hexaform::scene::ObjectType::Cube));
  scene.addObject(
      std::make_unique<hexaform::scene::Object>("Cube.2", hexaform::scene::ObjectType::Cube));
  HxfNode* doc = host.activeDocument();
  auto inc = fn<HxfNode*(HxfNode*, const char*)>("probe_search_inc");
  // The plain search wants the whole name and takes neither object.
  EXPECT_EQ(search(doc, "Cube"), nullptr);
  ASSERT_NE(inc(doc, "Cube"), nullptr);
  EXPECT_EQ(name(inc(doc, "Cube")), "Cube.2");
}

TEST_F(Nodes, UserDataNamedSwitchIsSetThroughTheDynamicDescription) {
  HxfNode* doc = open(demo());
  ASSERT_TRUE(merge(doc, rig(), 3));
  HxfNode* control = search(doc, "World Oculane Control");
  ASSERT_NE(control, nullptr);
  auto setUserData = fn<int32(HxfNode*, const char*, int32)>("probe_set_user_data");
  // The probe answers 1 when it set the entry, 0 when the object has no entry of that name, and -1
  // when the node has no user data at all.
  EXPECT_EQ(setUserData(control, "Switch", 1), 1);
  EXPECT_EQ(setUserData(control, "Nothing of that name", 1), 0);

  // Looked up in the scene itself, so the write is checked without relying on the layer that made
  // it.
  const hexaform::scene::UserData* entry =
      host.documents().active()->findObject("World Oculane Control")->findUserData("Switch");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->value, hexaform::scene::Value(int32_t{1}));
  int32 value = -1;
  EXPECT_TRUE(fn<Bool(HxfNode*, int32, int32*)>("probe_user_data")(control, entry->id, &value));
  EXPECT_EQ(value, 1);
  // An id without an entry is reported as a failure, not as a value of 0.
  EXPECT_FALSE(fn<Bool(HxfNode*, int32, int32*)>("probe_user_data")(control, 9999, &value));
  EXPECT_EQ(setUserData(doc, "Switch", 1), -1) << "a document has no user data";
}

TEST_F(Nodes, TheEditorModeOfTheRigFrame) {
  HxfNode* doc = open(demo());
  ASSERT_TRUE(merge(doc, rig(), 3));
  HxfNode* frame = search(doc, "Oculane Frame");
  ASSERT_NE(frame, nullptr);
  // Compared with what the scene holds, so the test does not depend on the mode stored in the rig
  // file.
  EXPECT_EQ(fn<int32(HxfNode*)>("probe_editor_mode")(frame),
            host.documents().active()->findObject("Oculane Frame")->editorMode);
}

TEST_F(Nodes, ARenderViewLooksOnlyThroughObjectsOfItsOwnDocument) {
  HxfNode* doc = open(demo());
  HxfNode* other = load(rig(), 3);
  HxfNode* foreign = search(other, "Oculane Camera 1");
  ASSERT_NE(foreign, nullptr);
  auto useObject = fn<void(HxfNode*, HxfNode*)>("probe_view_camera");
  useObject(doc, foreign);
  // Freed before the check: had the view kept the foreign camera, it would now refer to an object
  // that is gone.
  free(other);
  EXPECT_EQ(renderCamera(doc), "Demo Camera");
}

TEST_F(Nodes, LinksResolveToObjectsOfTheirOwnDocument) {
  HxfNode* doc = open(demo());
  // The same file again, so this document has a Floor of its own with the same name but another
  // serial.
  HxfNode* other = load(demo(), 3);
  HxfNode* floor = search(doc, "Floor");
  // A link holds the serial of its node, not a name or a pointer.
  const hexaform::Link link{hexaform::Nodes::of(floor)->serial};
  EXPECT_EQ(hexaform::resolveNodeLink(doc, link, INSTANCE_ANY), floor);
  EXPECT_EQ(hexaform::resolveNodeLink(doc, link, INSTANCE_OBJECT), floor);
  // The type narrows the result: the link is good, but an object is not given out as a material.
  EXPECT_EQ(hexaform::resolveNodeLink(doc, link, INSTANCE_MATERIAL), nullptr);
  // The other document's Floor must not stand in for the linked one.
  EXPECT_EQ(hexaform::resolveNodeLink(other, link, INSTANCE_ANY), nullptr);
  const hexaform::Link toDocument{hexaform::Nodes::of(doc)->serial};
  // The document's own serial gives nothing when an object is asked for, since a document is not
  // one.
  EXPECT_EQ(hexaform::resolveNodeLink(doc, toDocument, INSTANCE_OBJECT), nullptr);
  free(other);
}

}  // namespace
