// Undo and redo of a document through the layer.
#include "document_fixture.h"
#include "scene/scene_file.h"

namespace {

namespace scene = hexaform::scene;

// States are compared as the scene text of the whole active document, so an undo that misses any
// saved property shows up as a difference.
class Undo : public DocumentProbeTest {
 protected:
  bool undo(HxfNode* doc) { return fn<Bool(HxfNode*)>("probe_undo")(doc); }
  bool redo(HxfNode* doc) { return fn<Bool(HxfNode*)>("probe_redo")(doc); }
  std::string saved() { return scene::writeScene(*host.documents().active()).text; }
};

TEST_F(Undo, AGroupOfChangesIsUndoneAndRedoneAsOne) {
  HxfNode* doc = open(demo());
  const std::string before = saved();
  EXPECT_FALSE(undo(doc)) << "nothing to undo yet";
  // Sets the time to 9/25, adds an object named "Added" and changes the frame rate from 25 to 12,
  // all as one undo step.
  fn<void(HxfNode*, double, double, const char*, int32)>("probe_undoable_changes")(doc, 9, 25,
                                                                                   "Added", 12);
  // Kept to compare with the state after redo, which must match it exactly.
  const std::string after = saved();
  ASSERT_NE(search(doc, "Added"), nullptr);

  ASSERT_TRUE(undo(doc));
  EXPECT_EQ(saved(), before);
  EXPECT_EQ(search(doc, "Added"), nullptr);
  EXPECT_EQ(fn<int32(HxfNode*)>("probe_fps")(doc), 25);
  EXPECT_FALSE(undo(doc)) << "the three changes were one step";

  ASSERT_TRUE(redo(doc));
  EXPECT_EQ(saved(), after);
  EXPECT_EQ(time(doc), std::make_pair(9.0, 25.0));
  EXPECT_EQ(fn<int32(HxfNode*)>("probe_fps")(doc), 12);
  EXPECT_NE(search(doc, "Added"), nullptr);
  // The single step has been redone, so nothing is left to redo.
  EXPECT_FALSE(redo(doc));
}

TEST_F(Undo, AnObjectsParameterComesBackAndGoesAgain) {
  HxfNode* doc = open(demo());
  HxfNode* floor = search(doc, "Floor");
  // Read before the change, since the handle `floor` may not be relied on after the undo.
  const int32 mode = fn<int32(HxfNode*)>("probe_editor_mode")(floor);
  fn<void(HxfNode*, HxfNode*, int32)>("probe_undoable_editor_mode")(doc, floor, MODE_OFF);
  ASSERT_TRUE(undo(doc));
  // The object the handle stood for is the undone state's now: a fresh search finds the
  // document's own, with the old mode.
  HxfNode* restored = search(doc, "Floor");
  EXPECT_EQ(fn<int32(HxfNode*)>("probe_editor_mode")(restored), mode);
  ASSERT_TRUE(redo(doc));
  EXPECT_EQ(fn<int32(HxfNode*)>("probe_editor_mode")(search(doc, "Floor")), MODE_OFF);
  // The document counts as changed after the undo and redo.
  EXPECT_TRUE(host.documents().active()->changed);
}

TEST_F(Undo, ANewChangeAfterUndoCannotBeRedoneOver) {
  HxfNode* doc = open(demo());
  fn<void(HxfNode*, double, double, const char*, int32)>("probe_undoable_changes")(doc, 1, 25,
                                                                                   "One", 10);
  ASSERT_TRUE(undo(doc));
  // The first group has been undone and could be redone until now. Recording a second group must
  // drop it: otherwise redo would bring "One" back on top of "Two".
  fn<void(HxfNode*, double, double, const char*, int32)>("probe_undoable_changes")(doc, 2, 25,
                                                                                   "Two", 20);
  EXPECT_FALSE(redo(doc));
  EXPECT_EQ(search(doc, "One"), nullptr);
  EXPECT_NE(search(doc, "Two"), nullptr);
}

}  // namespace
