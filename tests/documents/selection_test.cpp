// The selection of a document through the layer: selected objects, the active object and the
// active material, and the materials of a document.
#include "document_fixture.h"

namespace {

namespace scene = hexaform::scene;

// Objects and materials are selected through separate probes but with the same modes:
// SELECTION_NEW replaces, SELECTION_ADD extends and SELECTION_SUB takes away. Tests read the
// result back through the layer and, where the exact contents matter, from the host's own
// document.
class Selection : public DocumentProbeTest {
 protected:
  void select(HxfNode* doc, HxfNode* op, int32 mode) {
    fn<void(HxfNode*, HxfNode*, int32)>("probe_select")(doc, op, mode);
  }
  HxfNode* active(HxfNode* doc) { return fn<HxfNode*(HxfNode*)>("probe_active_object")(doc); }
  // The names of what a selection query answers, at most four of them, and how many it says.
  std::pair<std::vector<std::string>, int32> selected(HxfNode* doc, int32 which, int32 flags) {
    // The probe may report more than the four nodes that fit, so the loop below stops at the
    // smaller of the two, while the returned count stays as reported.
    HxfNode* out[4] = {};
    int32 count = fn<int32(HxfNode*, int32, int32, HxfNode**, int32)>("probe_selected")(
        doc, which, flags, out, 4);
    std::vector<std::string> names;
    for (int32 i = 0; i < std::min(count, 4); ++i) names.push_back(name(out[i]));
    return {names, count};
  }
  // A null `pred` puts the material first, otherwise it goes right after `pred`. The fixed 1 is
  // the id of the setting that receives `value`; a test reads it back with probe_setting and the
  // same id.
  HxfNode* insertMaterial(HxfNode* doc, const char* material, HxfNode* pred, int32 value = 0) {
    return fn<HxfNode*(HxfNode*, const char*, HxfNode*, int32, int32)>("probe_insert_material")(
        doc, material, pred, 1, value);
  }
  HxfNode* searchMaterial(HxfNode* doc, const char* material, bool inc) {
    return fn<HxfNode*(HxfNode*, const char*, Bool)>("probe_search_material")(doc, material, inc);
  }
  HxfNode* activeMaterial(HxfNode* doc) {
    return fn<HxfNode*(HxfNode*)>("probe_active_material")(doc);
  }
  void setActiveMaterial(HxfNode* doc, HxfNode* mat, int32 mode) {
    fn<void(HxfNode*, HxfNode*, int32)>("probe_set_active_material")(doc, mat, mode);
  }
};

TEST_F(Selection, TheActiveObjectIsTheOneSelectedLast) {
  HxfNode* doc = open(demo());
  HxfNode *floor = search(doc, "Floor"), *ball = search(doc, "Near Ball");
  EXPECT_EQ(active(doc), nullptr);
  select(doc, floor, SELECTION_NEW);
  select(doc, ball, SELECTION_ADD);
  EXPECT_EQ(active(doc), ball);
  Bool multiple = false;
  // This probe also reports through `multiple` whether more than one object is selected; at this
  // point Floor and Near Ball both are.
  EXPECT_EQ(fn<HxfNode*(HxfNode*, Bool*)>("probe_real_active_object")(doc, &multiple), ball);
  EXPECT_TRUE(multiple);

  select(doc, ball, SELECTION_SUB);
  // Taking away the active object makes the one selected before it active again, so the selection
  // has to remember its order.
  EXPECT_EQ(active(doc), floor);
  fn<HxfNode*(HxfNode*, Bool*)>("probe_real_active_object")(doc, &multiple);
  EXPECT_FALSE(multiple);
  select(doc, ball, SELECTION_NEW);
  EXPECT_EQ(host.documents().active()->selection(),
            std::vector<scene::Object*>{host.documents().active()->findObject("Near Ball")});
  // A null object with SELECTION_NEW empties the selection.
  select(doc, nullptr, SELECTION_NEW);
  EXPECT_EQ(active(doc), nullptr);
}

TEST_F(Selection, QueriesAnswerTheSelectionInItsOrder) {
  HxfNode* doc = open(demo());
  // A mesh under a selected parent, so that the children flag has something to leave out.
  scene::Document& d = *host.documents().active();
  // Mesh becomes a child of Floor, and both are selected below. Without the children flag, Mesh is
  // left out because its parent is already in the answer.
  d.addObject(std::make_unique<scene::Object>("Mesh", scene::ObjectType::Mesh),
              d.findObject("Floor"));
  for (const char* n : {"Pyramid", "Floor", "Mesh", "Near Ball"})
    select(doc, search(doc, n), SELECTION_ADD);

  using Names = std::vector<std::string>;
  // Query 0 with the flag gives all four objects in the order they were selected; without it Mesh
  // drops out and 3 remain. Query 1 narrows the answer to Pyramid and Mesh, so without the flag
  // just Pyramid is left.
  struct Case {
    int32 which, flags;
    Names names;
    int32 count;
  } cases[] = {
      {0, GETACTIVEOBJECTFLAGS_CHILDREN, {"Pyramid", "Floor", "Mesh", "Near Ball"}, 4},
      {0, GETACTIVEOBJECTFLAGS_NONE, {"Pyramid", "Floor", "Near Ball"}, 3},
      {1, GETACTIVEOBJECTFLAGS_CHILDREN, {"Pyramid", "Mesh"}, 2},
      {1, GETACTIVEOBJECTFLAGS_NONE, {"Pyramid"}, 1},
      {2, GETACTIVEOBJECTFLAGS_CHILDREN, {"Pyramid", "Floor", "Mesh", "Near Ball"}, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(selected(doc, c.which, c.flags), std::make_pair(c.names, c.count))
        << "query " << c.which << " flags " << c.flags;

  // One more than there is room for: the count says so, the array holds what fits.
  HxfNode* chrome = insertMaterial(doc, "Chrome", nullptr);
  // SELECTION_NEW on a material replaces only the material selection; the four objects stay
  // selected. Query 3 counts both kinds: 4 objects + 1 material = 5, of which the array holds the
  // first 4.
  setActiveMaterial(doc, chrome, SELECTION_NEW);
  EXPECT_EQ(selected(doc, 3, 0),
            std::make_pair(Names{"Pyramid", "Floor", "Mesh", "Near Ball"}, int32(5)));
}

TEST_F(Selection, ObjectsOutsideTheDocumentAreNotSelected) {
  HxfNode* doc = open(demo());
  // The clone has a "Floor" of its own, so a lookup by name would wrongly succeed; the node itself
  // must belong to the document.
  HxfNode* other = clone(doc);
  select(doc, search(other, "Floor"), SELECTION_NEW);
  EXPECT_EQ(active(doc), nullptr);
  // This probe takes a node of either kind: an object here, a material in the test of the active
  // material.
  fn<void(HxfNode*, HxfNode*, int32)>("probe_set_selection")(doc, search(doc, "Floor"),
                                                             SELECTION_NEW);
  EXPECT_EQ(name(active(doc)), "Floor");
  free(other);
}

// The selection is a list of plain pointers into the document, so flushing the objects must also
// empty it, or the active object would refer to something no longer there.
TEST_F(Selection, RemovedObjectsLeaveTheSelection) {
  HxfNode* doc = open(demo());
  select(doc, search(doc, "Floor"), SELECTION_NEW);
  fn<void(HxfNode*)>("probe_flush")(doc);
  EXPECT_EQ(active(doc), nullptr);
}

TEST_F(Selection, MaterialsAreInsertedInPlaceAndFoundByName) {
  HxfNode* doc = open(demo());
  // The list grows as Red, then Red, Red.2, then First, Red, Red.2, because a null predecessor
  // inserts at the front.
  HxfNode* red = insertMaterial(doc, "Red", nullptr, 7);
  insertMaterial(doc, "Red.2", red);
  insertMaterial(doc, "First", nullptr);
  std::vector<std::string> names;
  for (HxfNode* m = fn<HxfNode*(HxfNode*)>("probe_first_material")(doc); m;
       m = fn<HxfNode*(HxfNode*)>("probe_next_material")(m))
    names.push_back(name(m));
  EXPECT_EQ(names, (std::vector<std::string>{"First", "Red", "Red.2"}));
  EXPECT_EQ(text<HxfNode*>("probe_type_name", red), "Material");
  EXPECT_EQ(fn<int32(HxfNode*, int32)>("probe_setting")(red, 1), 7) << "its settings came along";

  // "Red" with increments matches both Red and Red.2, and the exact name, which comes first in the
  // list, is returned. "Re" finds nothing: a mere prefix is not enough, only a name followed by a
  // number.
  struct Case {
    const char* wanted;
    bool inc;
    const char* found;
  } cases[] = {{"Red", false, "Red"},   {"Red", true, "Red"},  {"Red.2", false, "Red.2"},
               {"Blue", true, nullptr}, {"Re", true, nullptr}, {"First", true, "First"}};
  for (const Case& c : cases) {
    HxfNode* m = searchMaterial(doc, c.wanted, c.inc);
    EXPECT_EQ(m ? name(m) : "(none)", c.found ? c.found : "(none)") << c.wanted << " " << c.inc;
  }
  // With increments, a numbered name is enough.
  fn<void(HxfNode*)>("probe_free_node")(red);
  EXPECT_EQ(name(searchMaterial(doc, "Red", true)), "Red.2");
  EXPECT_EQ(searchMaterial(doc, "Red", false), nullptr);
  // Freeing the handle of an inserted material also takes it out of the document, leaving First
  // and Red.2.
  EXPECT_EQ(host.documents().active()->materials().size(), 2u);
}

TEST_F(Selection, TheActiveMaterialIsSetAndDropped) {
  HxfNode* doc = open(demo());
  HxfNode* red = insertMaterial(doc, "Red", nullptr);
  HxfNode* gold = insertMaterial(doc, "Gold", red);
  EXPECT_EQ(activeMaterial(doc), nullptr);
  setActiveMaterial(doc, red, SELECTION_NEW);
  EXPECT_EQ(activeMaterial(doc), red);
  setActiveMaterial(doc, gold, SELECTION_SUB);
  EXPECT_EQ(activeMaterial(doc), red) << "taking away another one leaves it";
  // There is room for two, so a count of 1 shows that only one material is active.
  HxfNode* out[2] = {};
  EXPECT_EQ(fn<int32(HxfNode*, HxfNode**, int32)>("probe_active_materials")(doc, out, 2), 1);
  EXPECT_EQ(out[0], red);
  fn<void(HxfNode*, HxfNode*, int32)>("probe_set_selection")(doc, gold, SELECTION_NEW);
  EXPECT_EQ(activeMaterial(doc), gold);
  setActiveMaterial(doc, gold, SELECTION_SUB);
  EXPECT_EQ(activeMaterial(doc), nullptr);
  EXPECT_EQ(fn<int32(HxfNode*, HxfNode**, int32)>("probe_active_materials")(doc, out, 2), 0);
}

TEST_F(Selection, AMaterialOfTheCallersIsNotTheDocuments) {
  HxfNode* doc = open(demo());
  // With a null document the material is created but inserted nowhere. It stays the caller's, so
  // the test frees it at the end.
  HxfNode* loose = fn<HxfNode*(HxfNode*, const char*, HxfNode*, int32, int32)>(
      "probe_insert_material")(nullptr, "Loose", nullptr, 1, 0);
  ASSERT_NE(loose, nullptr);
  setActiveMaterial(doc, loose, SELECTION_NEW);
  EXPECT_EQ(activeMaterial(doc), nullptr);
  fn<void(HxfNode*)>("probe_free_node")(loose);
}

}  // namespace
